/*
 * Passes a touch layout's button presses to the listeners the HUD gave it, and puts single buttons
 * where an arrangement wants them. Setup stores the listeners and shows the layout; a press then
 * runs through its On operation to the matching listener, and an empty one is skipped.
 * ArrangedButton finds the object to move, and ArrangedPlace::Arrange records its rest pose once,
 * then places it relative to that pose.
 */
#include "game/controls/ControlUI.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIRoot.h"
#include "game/controls/ControlMoveJoystick.h"

namespace game {

namespace {
void Call(const ControlUI::ControlEvent& e) {
    if (e) e();
}
}  // namespace

void ControlUI::Setup(ControlEvent fireBegin_, ControlEvent fireEnd_, ControlEvent reload_, ControlEvent zoomBegin_,
                      ControlEvent zoomEnd_, ControlEvent jump_) {
    fireBegin = std::move(fireBegin_);
    fireEnd = std::move(fireEnd_);
    reload = std::move(reload_);
    zoomBegin = std::move(zoomBegin_);
    zoomEnd = std::move(zoomEnd_);
    jump = std::move(jump_);
    // Activation comes last, so anything that runs when the object wakes already finds the new
    // listeners.
    gameObject()->SetActive(true);
}

void ControlUI::Hide() { gameObject()->SetActive(false); }

void ControlUI::OnFireBegin() { Call(fireBegin); }
void ControlUI::OnFireEnd() { Call(fireEnd); }
void ControlUI::OnReload() { Call(reload); }
void ControlUI::OnZoomBegin() { Call(zoomBegin); }
void ControlUI::OnZoomEnd() { Call(zoomEnd); }
void ControlUI::OnJump() { Call(jump); }

engine::Transform* ControlUI::ArrangedButton(HudArrangement::Button button) const {
    using B = HudArrangement::Button;
    if (button == B::Stick) return joystick ? joystick->transform() : nullptr;
    // The third layout's fire button lives on the look area; the others' under their corner anchor.
    static constexpr std::array<std::pair<B, const char*>, 5> kNames{
        {{B::Fire, "Fire"}, {B::Zoom, "Zoom"}, {B::Reload, "Reload"}, {B::Jump, "Jump"}, {B::Weapon, "Weapon"}}};
    // A button outside this table, such as a skill button, falls through to the null return, so
    // callers must check the result.
    for (const auto& [b, name] : kNames)
        if (b == button) return transform()->Find(name);
    return nullptr;
}

void ArrangedPlace::Arrange(engine::GameObject& button, const HudArrangement::Place& place) {
    // The layout's place is taken when the layout is first set up, before a thumb can move the
    // button that follows it; nothing is written while the arrangement is the layout's own.
    auto* arranged = button.GetComponent<ArrangedPlace>();
    if (!arranged) {
        arranged = button.AddComponent<ArrangedPlace>();
        arranged->Take();
        if (place == HudArrangement::Place{}) return;
    }
    // On later calls a default place still goes through Put, because it has to bring a moved
    // button back to its rest pose.
    arranged->Put(place);
}

void ArrangedPlace::Take() {
    engine::Transform* t = transform();
    restPosition_ = t->localPosition;
    restScale_ = t->localScale;
    if (auto* anchor = GetComponent<engine::UIAnchor>()) restOffset_ = anchor->offset;
}

// Works from the rest values and not from the current ones, so applying the same place twice gives
// the same result instead of adding the offset again.
void ArrangedPlace::Put(const HudArrangement::Place& place) {
    engine::Transform* t = transform();
    t->localScale = restScale_ * place.scale;
    if (auto* anchor = GetComponent<engine::UIAnchor>()) {
        anchor->offset = restOffset_ + place.offset;
        // The anchor has to move the button now, because KeepOnScreen reads the resulting world
        // position.
        anchor->Apply();
    } else {
        t->localPosition = restPosition_ + glm::vec3(place.offset, 0.0f);
    }
    // The layout's own place is exempt from the screen limit, so a default arrangement restores it
    // exactly.
    if (place == HudArrangement::Place{}) return;
    if (const engine::UIRoot* root = GetComponentInParent<engine::UIRoot>()) KeepOnScreen(*root);
}

void ArrangedPlace::KeepOnScreen(const engine::UIRoot& root) {
    const glm::vec2 at = root.WorldToUI(transform()->position());
    const glm::vec2 half(root.uiWidth() * 0.5f, root.uiHeight() * 0.5f);
    // UI coordinates have their origin at the screen's centre. With a half width of 640, a centre
    // at x = 700 gives a pull of -60, and one at 600 gives 0.
    const glm::vec2 pull = glm::clamp(at, -half, half) - at;
    if (pull == glm::vec2(0.0f)) return;
    if (auto* anchor = GetComponent<engine::UIAnchor>()) {
        anchor->offset += pull;
        anchor->Apply();
    } else {
        transform()->localPosition += glm::vec3(pull, 0.0f);
    }
}

}  // namespace game
