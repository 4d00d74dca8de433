#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/persistence/HudArrangement.h"

namespace engine {
class GameObject;
class UIRoot;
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

    // The object of one of this layout's own buttons (stick, fire, zoom, reload, jump, weapon);
    // null for the skill buttons, which the HUD holds, and for a button the layout lacks.
    engine::Transform* ArrangedButton(HudArrangement::Button button) const;
};

// Puts one battle button where the player arranged it: the arrangement is measured from the
// place and size the layout gave the button, taken before the first change. A button anchored
// to the screen moves its anchor's offset, any other its local position. A centre the
// arrangement would put off the screen (arranged on a wider window) is brought back onto it.
class ArrangedPlace : public engine::Behaviour {
public:
    ArrangedPlace() { wantsUpdate_ = false; }

    static void Arrange(engine::GameObject& button, const HudArrangement::Place& place);

private:
    void Take();
    void Put(const HudArrangement::Place& place);
    void KeepOnScreen(const engine::UIRoot& root);

    glm::vec3 restPosition_{0.0f}, restScale_{1.0f};
    glm::vec2 restOffset_{0.0f};
};

}  // namespace game
