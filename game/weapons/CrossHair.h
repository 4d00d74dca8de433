#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class UISprite;
class UITweener;
}  // namespace engine

namespace game {

// The HUD's crosshair: four bars pushed apart by the weapon's spread, a hit marker, the
// low-ammunition warning, and the overlays that replace the normal crosshair while zoomed.
class CrossHair : public engine::Behaviour {
public:
    CrossHair() { wantsUpdate_ = false; }

    engine::UISprite* left = nullptr;
    engine::UISprite* bottom = nullptr;
    engine::UISprite* right = nullptr;
    engine::UISprite* top = nullptr;
    engine::UISprite* hit = nullptr;
    glm::vec3 posLeft{0.0f}, posBottom{0.0f}, posRight{0.0f}, posTop{0.0f};
    engine::GameObject* defaultCrossHair = nullptr;
    engine::GameObject* zoomScope = nullptr;
    engine::GameObject* reloadAlert = nullptr;
    std::vector<engine::UITweener*> hitTweeners;

    void SetAccuracy(float a);
    void SetReloadAlert(bool on);
    void PlayHit();
    void ActivateAimingScope(bool on);
    void ActivateZoomScope(bool on);

    void Start() override;
};

}  // namespace game
