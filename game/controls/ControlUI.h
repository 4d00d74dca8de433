#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UISprite;
}  // namespace engine

namespace game {

class ControlMoveJoystick;

// The root of one touch layout: its stick, its buttons and the listeners the HUD gives it. The
// layout's buttons call the On… operations; each passes the touch on to its listener, if any.
class ControlUI : public engine::Behaviour {
public:
    using ControlEvent = std::function<void()>;

    ControlUI() { wantsUpdate_ = false; }

    // Template values.
    ControlMoveJoystick* joystick = nullptr;
    engine::UIButton* reloadButton = nullptr;
    engine::GameObject* zoomButton = nullptr;
    engine::UISprite* directionZone = nullptr;
    engine::UISprite* moveZone = nullptr;
    // The fire button that follows the thumb on the look area (third layout only).
    engine::Transform* followingFire = nullptr;

    ControlEvent fireBegin, fireEnd, reload, zoomBegin, zoomEnd, jump;

    // Takes the HUD's listeners and shows the layout.
    void Setup(ControlEvent fireBegin, ControlEvent fireEnd, ControlEvent reload, ControlEvent zoomBegin,
               ControlEvent zoomEnd, ControlEvent jump);
    void Hide();

    void OnFireBegin();
    void OnFireEnd();
    void OnReload();
    void OnZoomBegin();
    void OnZoomEnd();
    void OnJump();

    // Puts the following fire button under the latest touch, kept to the lower right quarter.
    void MoveFireToTouch();
};

}  // namespace game
