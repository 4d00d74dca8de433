#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/common/ControlState.h"
#include "engine/core/Object.h"
#include "game/persistence/BalanceManager.h"

namespace engine {
class GameObject;
class Transform;
class UIRoot;
}  // namespace engine

namespace game {

// The move stick of a touch layout, on the stick's own touch zone. A touch sets the centre, a
// drag pulls the knob up to maxRadius from it; GetDirection turns that into a 0..1 push. In the
// second layout the left fire button doubles as a move pad and no graphic moves.
class ControlMoveJoystick : public engine::Behaviour {
public:
    // Current deflection 0..1, shared so the player's legs can follow how hard the stick is pushed.
    static inline float& DragValue = ControlState::Current().dragValue;
    // Below this many UI units of drag the stick reads as centred.
    static constexpr float kDeadZone = 10.0f;

    ControlMoveJoystick() { wantsUpdate_ = false; }

    // Template values.
    BalanceManager::CONTROL_UI layout = BalanceManager::CONTROL_UI::UI1;
    engine::Transform* joystickCenter = nullptr;
    engine::Transform* joystickButton = nullptr;
    float maxRadius = 70.0f;

    glm::vec2 centerPosition{0.0f};
    glm::vec2 buttonPosition{0.0f};
    glm::vec2 defaultPosition{0.0f};
    float distance = 0.0f;
    engine::UIRoot* mRoot = nullptr;

    bool isPressed() const { return isPressed_; }

    void OnPress(bool isDown);
    void OnDrag(glm::vec2 delta);
    void OnPress_UI2(engine::GameObject* go, bool isDown);
    void OnDrag_UI2(engine::GameObject* go, glm::vec2 delta);
    glm::vec2 GetDirection();

    void OnEnable() override;
    void OnDisable() override;
    const engine::MessageTable* Messages() const override;

private:
    bool IsUI2() const { return layout == BalanceManager::CONTROL_UI::UI2; }
    glm::vec2 TouchPoint() const;
    void DragTo(glm::vec2 point);
    void PlaceGraphics(glm::vec2 at);

    bool isPressed_ = false;
    // The left fire button's listeners, added once per enable.
    engine::Ref<engine::GameObject> fireLeft_;
    int pressId_ = 0, dragId_ = 0;
};

}  // namespace game
