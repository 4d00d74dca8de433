#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
class UITweener;
class GameObject;
}  // namespace engine

namespace game {

class CharacterWeapon;

// The stim-pack button: kills charge it; from `UsableCount` it can be pressed, at `ChargeMax` it
// fires by itself. The boost lasts one second per `UseCount` of charge spent, shown as a
// countdown while it runs; kills during the boost charge nothing.
class InGameSteamPackSkill : public engine::Behaviour {
public:
    engine::UIButton* uiButton = nullptr;
    engine::UISprite* uiSprite = nullptr;
    engine::UILabel* addCountLabel = nullptr;
    engine::GameObject* addCountTween = nullptr;  // its tweens play on each charge
    engine::UILabel* remainTimeLabel = nullptr;
    int ChargeMax = 30;
    int UsableCount = 10;
    int UseCount = 3;
    int chargeCount = 0;
    bool onUse = false;
    engine::Ref<CharacterWeapon> characterWeapon;
    float remainTime = 0.0f;

    void Setup(CharacterWeapon* weapon);
    // False while the boost runs (the charge is refused).
    bool Charge(int count);
    void OnClick();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const engine::MessageTable* Messages() const override;

private:
    void Use();
    bool PlayerDown() const;
    void OnStartStimPack();
    void OnEndStimPack();
    void ShowRemainTime(bool on);
    void TakeBackEvents();  // the weapon no longer calls this button

    std::vector<engine::UITweener*> addCountTweens_;
};

}  // namespace game
