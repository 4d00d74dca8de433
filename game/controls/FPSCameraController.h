#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UIRoot;
}  // namespace engine

namespace game {

class FPSCamera;

// The HUD's full-screen look area: its drags turn the first-person camera. In the third control
// layout the fire button follows the thumb on it, and drags that start on that button turn the
// view as well.
class FPSCameraController : public engine::Behaviour {
public:
    FPSCamera* fpsCamera = nullptr;
    engine::UIRoot* mRoot = nullptr;
    engine::Ref<engine::GameObject> fireButton;

    FPSCameraController() { wantsUpdate_ = false; }

    void StartPlay();
    void OnPress(bool isDown);
    void OnDrag(glm::vec2 delta);

    void OnEnable() override;
    void OnDisable() override;
    const engine::MessageTable* Messages() const override;

private:
    static bool IsThumbFireLayout();
    void FollowTouch();
    void OnFireDrag(engine::GameObject*, glm::vec2 delta) { OnDrag(delta); }
    int fireDragHandler_ = 0;
};

}  // namespace game
