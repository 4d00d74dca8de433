#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class UIButton;
class UISprite;
}  // namespace engine

namespace game {

// A skill button that cools down after use: disabled while two radial fills run down to zero
// over a half-transparent background, enabled again the frame after they reach it.
class InGameUISkillDefault : public engine::Behaviour {
public:
    engine::UIButton* uiButton = nullptr;
    engine::UISprite* uiSprite = nullptr;
    engine::UISprite* uiSpriteInvert = nullptr;
    engine::UISprite* uiSpriteBG = nullptr;
    float currentCoolTime = 0.0f;
    float coolTime = 0.0f;
    bool isCoolTimeInProgress = false;

    virtual void OnClick() = 0;

    void OnInit(float coolTime);
    // Disables the button; the cool-down display starts separately.
    void DecreaseCount();
    void StartCoolTime();
    bool IsUsable() const;

    void Update() override;

protected:
    void SetFill(float amount, float backgroundAlpha);
};

}  // namespace game
