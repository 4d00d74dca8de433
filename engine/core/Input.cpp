/*
 * Turns raw platform events into the held, down and up flags that the getters read for one frame.
 * BeginFrame clears the down and up flags while held carries over, so it must run before the
 * frame's events are recorded. Actions, mouse buttons and raw keys share one edge rule, and all
 * state is static.
 */
#include "engine/core/Input.h"

#include <cmath>

namespace engine {

namespace {
// Indexed by GameAction, so the order must match the enum; both name lookups rely on it.
constexpr std::array<std::string_view, size_t(GameAction::Count)> kNames = {"MoveForward", "MoveBack",  "MoveLeft",
                                                                            "MoveRight",   "Fire",      "Zoom",
                                                                            "Reload",      "Jump",      "ToggleWeapon",
                                                                            "Kick",        "Rocket",    "Stimpack",
                                                                            "Back",        "FullScreen"};
}  // namespace

glm::vec2 Input::moveAxis() {
    // Opposite actions cancel: right and left held together give 1 - 1 = 0.
    glm::vec2 v(float(GetAction(GameAction::MoveRight)) - float(GetAction(GameAction::MoveLeft)),
                float(GetAction(GameAction::MoveForward)) - float(GetAction(GameAction::MoveBack)));
    v += moveStick_;
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Only shortens: (1, 1) becomes about (0.71, 0.71), while a half-tilted stick keeps its 0.5
    // and zero is never divided.
    return len > 1.0f ? v / len : v;
}

std::string_view Input::ActionName(GameAction a) { return a < GameAction::Count ? kNames[size_t(a)] : ""; }

std::optional<GameAction> Input::ActionFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return GameAction(i);
    return std::nullopt;
}

namespace {
void SetHeld(detail::ActionState& s, bool held) {
    // Edges come from changes only, so a repeated press sets no new down.
    if (held && !s.held) s.down = true;
    if (!held && s.held) s.up = true;
    s.held = held;
}
}  // namespace

void Input::BeginFrame() {
    for (auto& s : state_) s.down = s.up = false;
    for (auto& s : buttons_) s.down = s.up = false;
    for (auto& s : keys_) s.down = s.up = false;
    look_ = glm::vec2(0.0f);
}

void Input::SetAction(GameAction a, bool held) { SetHeld(state_[size_t(a)], held); }

void Input::Press(GameAction a, bool pressed) {
    detail::ActionState& s = state_[size_t(a)];
    // With two keys on one action the count goes 2, 1, 0 and up is set only at 0. Stopping at 0
    // absorbs releases that arrive after ReleaseActions.
    s.sources = pressed ? s.sources + 1 : (s.sources > 0 ? s.sources - 1 : 0);
    SetAction(a, s.sources > 0);
}

void Input::Tap(GameAction a) {
    detail::ActionState& s = state_[size_t(a)];
    s.down = s.up = true;
}

void Input::ReleaseActions() {
    for (auto& s : state_) {
        s.sources = 0;
        SetHeld(s, false);
    }
    moveStick_ = glm::vec2(0.0f);
}

void Input::SetMouseButton(int button, bool held) {
    // Slot 0 of the four stays unused, so button numbers index directly.
    if (button < 1 || button > 3) return;
    SetHeld(buttons_[size_t(button)], held);
}

void Input::SetKey(Key k, bool held) {
    if (k < Key::Count) SetHeld(keys_[size_t(k)], held);
}

void Input::ReleaseKeys() {
    for (auto& s : keys_) SetHeld(s, false);
}

void Input::Reset() {
    // Unlike the release methods, this drops held state without setting up.
    state_ = {};
    buttons_ = {};
    keys_ = {};
    look_ = mouse_ = moveStick_ = glm::vec2(0.0f);
    mouseLook_ = false;
    focused_ = true;
    lastDevice_ = InputDevice::Touch;
}

}  // namespace engine
