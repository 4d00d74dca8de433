/*
 * Turns a touch drag into a movement vector. A press sets the centre, drags move the knob within
 * maxRadius of it, and GetDirection is polled for the result. IsUI2() chooses between two layouts:
 * one gets OnPress and OnDrag by name and moves its graphics, the other listens to the FireLeft
 * object and moves none.
 */
#include "game/controls/ControlMoveJoystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Message.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"

namespace game {

void ControlMoveJoystick::OnEnable() {
    distance = 0.0f;
    if (!mRoot) mRoot = gameObject()->GetComponentInParent<engine::UIRoot>();
    if (!IsUI2()) {
        if (joystickCenter) defaultPosition = glm::vec2(joystickCenter->localPosition);
        return;
    }
    engine::Transform* parent = transform()->parent();
    engine::Transform* fire = parent ? parent->Find("Anchor BottomLeft/FireLeft") : nullptr;
    // fireLeft_ also records that the listeners are attached, so enabling again cannot add them
    // twice. OnDisable removes them by id and clears it.
    if (!fire || fireLeft_) return;
    fireLeft_ = fire->gameObject();
    auto* listener = engine::UIEventListener::Get(fire->gameObject());
    pressId_ = listener->onPress.Add([this](engine::GameObject* go, bool down) { OnPress_UI2(go, down); });
    dragId_ = listener->onDrag.Add([this](engine::GameObject* go, glm::vec2 d) { OnDrag_UI2(go, d); });
}

void ControlMoveJoystick::OnDisable() {
    // A layout switched off mid-drag must not leave the player walking.
    isPressed_ = false;
    distance = 0.0f;
    DragValue = 0.0f;
    if (!fireLeft_) return;
    if (auto* listener = fireLeft_->GetComponent<engine::UIEventListener>()) {
        listener->onPress.Remove(pressId_);
        listener->onDrag.Remove(dragId_);
    }
    fireLeft_ = {};
}

glm::vec2 ControlMoveJoystick::TouchPoint() const {
    const glm::vec2 p = engine::UITouchDispatcher::lastTouchPosition;
    if (mRoot) return mRoot->ScreenToUI(p);
    const glm::vec2 screen{float(engine::UIRoot::screenWidth), float(engine::UIRoot::screenHeight)};
    // Without a root, points are measured from the screen centre at half scale: on a 1920x1080
    // screen a touch at (1160, 540) gives (100, 0).
    return (p - screen * 0.5f) * 0.5f;
}

void ControlMoveJoystick::OnPress(bool isDown) {
    isPressed_ = isDown;
    // A new touch has not moved yet: the last drag's distance must not steer it.
    distance = 0.0f;
    if (isDown) {
        centerPosition = TouchPoint();
        // The knob starts on the centre, so the offset is zero until the first drag.
        if (IsUI2()) buttonPosition = centerPosition;
        return;
    }
    DragValue = 0.0f;
    if (!IsUI2()) PlaceGraphics(defaultPosition);
}

void ControlMoveJoystick::DragTo(glm::vec2 point) {
    buttonPosition = point;
    const glm::vec2 d = buttonPosition - centerPosition;
    distance = glm::length(d);
    // Only the knob is held to the radius; distance keeps the full length. With maxRadius 100, a
    // drag of 200 leaves the knob at 100 and distance at 200.
    if (distance > maxRadius) buttonPosition = centerPosition + d / distance * maxRadius;
}

void ControlMoveJoystick::PlaceGraphics(glm::vec2 knob) {
    if (joystickCenter) joystickCenter->localPosition = glm::vec3(defaultPosition, joystickCenter->localPosition.z);
    if (joystickButton) joystickButton->localPosition = glm::vec3(knob, joystickButton->localPosition.z);
}

void ControlMoveJoystick::OnDrag(glm::vec2) {
    DragTo(TouchPoint());
    // The graphics stay around the resting position wherever the touch began; only the knob's
    // offset from the touch centre is carried over.
    if (!IsUI2()) PlaceGraphics(defaultPosition + (buttonPosition - centerPosition));
}

void ControlMoveJoystick::OnPress_UI2(engine::GameObject*, bool isDown) {
    isPressed_ = isDown;
    distance = 0.0f;
    if (isDown)
        centerPosition = buttonPosition = TouchPoint();
    else
        DragValue = 0.0f;
}

void ControlMoveJoystick::OnDrag_UI2(engine::GameObject*, glm::vec2) { DragTo(TouchPoint()); }

// Returns a vector of length 0 to 1 and stores that length in DragValue. With maxRadius 100, a
// drag of 50 to the right, if beyond the dead zone, gives (0.5, 0). The strength is not rescaled
// at the dead zone's edge, so it starts at kDeadZone / maxRadius, not at zero.
glm::vec2 ControlMoveJoystick::GetDirection() {
    if (distance <= kDeadZone) {
        DragValue = 0.0f;
        return glm::vec2(0.0f);
    }
    DragValue = std::min(distance / maxRadius, 1.0f);
    const glm::vec2 d = buttonPosition - centerPosition;
    const float len = glm::length(d);
    return len > 0.0f ? d / len * DragValue : glm::vec2(0.0f);
}

const engine::MessageTable* ControlMoveJoystick::Messages() const {
    static const engine::MessageTable table = engine::MessageTable::Of<ControlMoveJoystick>({
        {"OnPress", &ControlMoveJoystick::OnPress},
        {"OnDrag", &ControlMoveJoystick::OnDrag},
    });
    return &table;
}

}  // namespace game
