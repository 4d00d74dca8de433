#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/platform/InputMap.h"
#include "game/bot/PlayerOps.h"

namespace engine {
class GameObject;
class SyntheticInput;
}  // namespace engine

namespace game {

// The device a bot run plays through: the touch screen, the keyboard and mouse, or a gamepad.
enum class BotDevice { Touch, Keyboard, Gamepad };
std::optional<BotDevice> BotDeviceNamed(std::string_view name);

// Turns a frame of player operations into what a player's hands do on a desktop device: in
// battle, the keys, mouse buttons and gamepad buttons the live input table binds to each
// operation, mouse movement or the right stick to look and the keys or the left stick to move,
// all as SDL events for the window's pump. Off the battle a button is reached through the focus
// navigation: the arrows or the d-pad bring the focus to it and Return or A presses it, one key
// every other frame. A tap is held for one frame and let go with the next, as a key press takes
// a frame.
class DeviceOpsApplier {
public:
    DeviceOpsApplier(BotDevice device, engine::SyntheticInput& input) : device_(device), input_(input) {}
    // Plugs in the gamepad when the device is one; false with the reason.
    bool Start(std::string& error);

    // Before the frame's event pump.
    void Apply(const PlayerOps& ops);
    // Lets go of everything held (a scene change or the end of a run).
    void Release();

    // The stick travel that reads as `out` after the live dead zone and response curve.
    static glm::vec2 StickFor(glm::vec2 out);
    // The binding that drives `action` on this device, from the live table; none when unbound.
    const engine::InputMap::Binding* BindingFor(engine::GameAction action) const;

private:
    struct Held {
        bool on = false;
        bool tap = false;  // let go with the next frame
        engine::InputMap::Device device{};
        int32_t code = 0;
    };
    void Set(engine::GameAction action, bool on);
    void Tap(engine::GameAction action);
    void Press(const Held& h, bool down);
    void Move(glm::vec2 stick);
    void Look(glm::vec2 pixels);
    void Click(std::string_view button);
    void Navigate();  // the next key or button toward the button asked for
    glm::vec2 Centre() const;
    bool keyboard() const { return device_ == BotDevice::Keyboard; }

    BotDevice device_;
    engine::SyntheticInput& input_;
    std::array<Held, size_t(engine::GameAction::Count)> held_{};
    glm::vec2 lookRemainder_{0.0f};  // mouse movement comes in whole counts
    engine::Ref<engine::GameObject> navTarget_;
    int32_t navHeld_ = -1;  // the key or pad button pressed last frame, let go this one
    int navWait_ = 0;
};

}  // namespace game
