#include "game/bot/DeviceOpsApplier.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/InputBindings.h"
#include "engine/platform/SyntheticInput.h"
#include "engine/render/Screen.h"
#include "engine/services/AdScreen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINavigation.h"
#include "game/bot/PlayerOpsApplier.h"

namespace game {

using engine::GameAction;
using Device = engine::InputMap::Device;

namespace {
// A stick pushed this far off an axis (22.5 degrees) also holds that axis's key: eight ways.
constexpr float kKeyShare = 0.383f;
constexpr float kStill = 0.1f;  // less stick than this is no movement
}  // namespace

std::optional<BotDevice> BotDeviceNamed(std::string_view name) {
    if (name == "touch") return BotDevice::Touch;
    if (name == "keyboard") return BotDevice::Keyboard;
    if (name == "gamepad") return BotDevice::Gamepad;
    return std::nullopt;
}

bool DeviceOpsApplier::Start(std::string& error) {
    return device_ != BotDevice::Gamepad || input_.AttachGamepad(error);
}

const engine::InputMap::Binding* DeviceOpsApplier::BindingFor(GameAction action) const {
    for (const engine::InputMap::Binding& b : engine::InputBindings::map().bindings)
        if (b.action == action && engine::InputMap::IsGamepad(b.device) == !keyboard()) return &b;
    return nullptr;
}

glm::vec2 DeviceOpsApplier::StickFor(glm::vec2 out) {
    const float len = glm::length(out);
    if (len < 1e-4f) return glm::vec2(0.0f);
    const float dz = engine::DesktopSettings::gamepadDeadZone();
    const float t = std::pow(std::min(len, 1.0f), 1.0f / engine::DesktopSettings::gamepadCurve());
    return out / len * (dz + t * (1.0f - dz));
}

glm::vec2 DeviceOpsApplier::Centre() const {
    return {float(engine::Screen::width) * 0.5f, float(engine::Screen::height) * 0.5f};
}

void DeviceOpsApplier::Press(const Held& h, bool down) {
    switch (h.device) {
        case Device::Key: input_.Key(h.code, down); break;
        case Device::Mouse: input_.MouseButton(h.code, down, Centre()); break;
        case Device::Pad: input_.PadButton(h.code, down); break;
        case Device::PadAxis: input_.PadAxis(h.code, down ? 1.0f : 0.0f); break;
    }
}

void DeviceOpsApplier::Set(GameAction action, bool on) {
    Held& h = held_[size_t(action)];
    if (h.on == on) return;
    if (on) {
        const engine::InputMap::Binding* b = BindingFor(action);
        if (!b) return;  // unbound: a player has no way to do it
        h = {true, false, b->device, b->code};
        Press(h, true);
    } else {
        Press(h, false);  // the binding pressed, even if the table changed since
        h.on = false;
    }
}

void DeviceOpsApplier::Tap(GameAction action) {
    Set(action, true);
    Held& h = held_[size_t(action)];
    if (h.on) {
        h.tap = true;
    } else if (action == GameAction::ToggleWeapon && keyboard()) {
        input_.MouseWheel(1);  // no key for it: the wheel changes weapons too
    }
}

void DeviceOpsApplier::Apply(const PlayerOps& ops) {
    // Last frame's taps and click end first, so a tap again this frame is a new press.
    for (size_t a = 0; a < held_.size(); ++a)
        if (held_[a].tap) {
            held_[a].tap = false;
            Set(GameAction(a), false);
        }
    if (navHeld_ >= 0) {
        if (keyboard())
            input_.Key(navHeld_, false);
        else
            input_.PadButton(navHeld_, false);
        navHeld_ = -1;
    }
    if (!ops.buttonName().empty()) Click(ops.buttonName());
    Navigate();
    if (ops.back) Tap(GameAction::Back);
    Move(ops.move);
    Look(ops.look);
    Set(GameAction::Fire, ops.fire);
    Set(GameAction::Zoom, ops.zoom);
    if (ops.reload) Tap(GameAction::Reload);
    if (ops.jump) Tap(GameAction::Jump);
    if (ops.toggleWeapon) Tap(GameAction::ToggleWeapon);
    if (ops.kick) Tap(GameAction::Kick);
    if (ops.stim) Tap(GameAction::Stimpack);
    if (ops.rocket) Tap(GameAction::Rocket);
}

void DeviceOpsApplier::Release() {
    navTarget_.Reset();
    for (size_t a = 0; a < held_.size(); ++a) {
        held_[a].tap = false;
        Set(GameAction(a), false);
    }
    if (!keyboard()) {
        input_.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
        input_.PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
        input_.PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
        input_.PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
    }
    lookRemainder_ = glm::vec2(0.0f);
}

void DeviceOpsApplier::Move(glm::vec2 stick) {
    if (!keyboard()) {
        const glm::vec2 s = StickFor(glm::clamp(stick, -1.0f, 1.0f));
        input_.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, s.x);
        input_.PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -s.y);  // SDL's y grows toward the player
        return;
    }
    const float len = glm::length(stick);
    const glm::vec2 dir = len < kStill ? glm::vec2(0.0f) : stick / len;
    Set(GameAction::MoveRight, dir.x > kKeyShare);
    Set(GameAction::MoveLeft, dir.x < -kKeyShare);
    Set(GameAction::MoveForward, dir.y > kKeyShare);
    Set(GameAction::MoveBack, dir.y < -kKeyShare);
}

// `pixels` is a drag on the look area (y down); the mouse and the right stick turn the view by
// drag pixels too, so the operation maps one to one, up to the device's own scale.
void DeviceOpsApplier::Look(glm::vec2 pixels) {
    if (!keyboard()) {
        const engine::InputMap& map = engine::InputBindings::map();
        const float dt = engine::Time::unscaledDeltaTime > 0.0f ? engine::Time::unscaledDeltaTime : 1.0f / 60.0f;
        const glm::vec2 s = StickFor(pixels / (map.gamepad.lookSpeed * dt));
        input_.PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, s.x);
        input_.PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, s.y);
        return;
    }
    if (pixels == glm::vec2(0.0f)) return;
    const engine::InputMap& map = engine::InputBindings::map();
    const float perCount = map.mouseSensitivity * engine::DesktopSettings::mouseSensitivity();
    const bool invert = map.invertY != engine::DesktopSettings::mouseInvert();
    lookRemainder_ += glm::vec2(pixels.x, invert ? -pixels.y : pixels.y) / perCount;
    const glm::vec2 counts = glm::trunc(lookRemainder_);
    lookRemainder_ -= counts;
    if (counts != glm::vec2(0.0f)) input_.MouseMotion(int(counts.x), int(counts.y), Centre());
}

void DeviceOpsApplier::Click(std::string_view button) {
    engine::GameObject* go = PlayerOpsApplier::FindButton(button);
    auto* target = go ? go->GetComponentInChildren<engine::UIButton>() : nullptr;
    if (!target || target->gameObject() == navTarget_.Get()) return;  // asked again while on its way
    navTarget_ = target->gameObject();
    navWait_ = 0;
}

void DeviceOpsApplier::Navigate() {
    if (!navTarget_ || navHeld_ >= 0 || ++navWait_ < 2) return;
    navWait_ = 0;
    // An advert over the screen goes first, by the back key as a person closes it.
    if (engine::AdScreen::current()) {
        Tap(GameAction::Back);
        return;
    }
    const std::optional<engine::UINavCommand> next = engine::UINavigation::Toward(navTarget_.Get());
    if (!next) return;
    static constexpr int32_t kKeys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN};
    static constexpr int32_t kPad[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                       SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                       SDL_CONTROLLER_BUTTON_A};
    const size_t i = std::min(size_t(*next), size_t(4));  // PressDown follows the four directions
    navHeld_ = keyboard() ? kKeys[i] : kPad[i];
    if (keyboard())
        input_.Key(navHeld_, true);
    else
        input_.PadButton(navHeld_, true);
    if (*next == engine::UINavCommand::PressDown) navTarget_.Reset();
}

}  // namespace game
