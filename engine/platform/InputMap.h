#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

// The table of which keys, mouse buttons and gamepad buttons drive which game operation, and the
// gamepad's stick response. Read from a JSON file; a broken file is reported and the built-in
// table used, and a broken "gamepad" section alone is reported and the built-in gamepad mapping
// used.
class InputMap {
public:
    // Pad: an SDL game-controller button; PadAxis: a trigger (an SDL controller axis) pressed
    // past half way.
    enum class Device { Key, Mouse, Pad, PadAxis };
    struct Binding {
        Device device;
        int32_t code;  // SDL keycode, mouse button number, controller button or axis
        GameAction action;
        bool operator==(const Binding&) const = default;
    };
    struct Gamepad {
        float deadZone = 0.2f;     // share of a stick's travel that does nothing
        float curve = 2.0f;        // response exponent beyond the dead zone (1 = linear)
        float lookSpeed = 900.0f;  // view turning at full right-stick deflection, drag pixels per second
    };
    // What a stick or curve may be set to; beyond that a stick is dead or a twitch turns the view
    // around.
    static constexpr float kMaxDeadZone = 0.9f;
    static constexpr float kMinCurve = 0.5f, kMaxCurve = 5.0f;

    std::vector<Binding> bindings;
    float mouseSensitivity = 1.0f;
    bool invertY = false;
    Gamepad gamepad;
    // Which operations the table names (an empty list unbinds one on purpose).
    std::array<bool, size_t(GameAction::Count)> listed{};
    // Why the gamepad section was not used; empty when it was.
    std::string gamepadError;

    // The shipped defaults (WASD, mouse buttons, R, Space, Q, F, 1, 2, Escape, F11; triggers fire
    // and zoom, A jump, X reload, B kick, Y weapon, shoulders the skills, Start back).
    static InputMap Defaults();
    // Parses the JSON text; on error returns nothing and puts the reason in `error`.
    static std::optional<InputMap> Parse(std::string_view json, std::string& error);
    // Reads the file; reports a missing or broken file on stderr and falls back to the defaults.
    // Operations the file does not name keep their built-in keys (unless the file uses them), so
    // a table from an older version loses nothing; that is reported too.
    static InputMap Load(const std::string& path);
    // Like Load, but false (with the reason) instead of falling back when the file is missing or
    // broken.
    static bool TryLoad(const std::string& path, InputMap& out, std::string& error);
    // The JSON text Parse reads back to this table.
    std::string ToJson() const;

    // `action` is driven by `device`/`code` instead of its other keys and buttons (a gamepad
    // binding replaces the action's gamepad bindings only, and the other way round); any other
    // action that used that key or button loses it.
    void Rebind(GameAction action, Device device, int32_t code);

    // The name the table file uses for a key or button ("W", "MouseLeft", "a", "righttrigger").
    static std::string BindingName(Device device, int32_t code);
    // Which labels a gamepad prints on its buttons.
    enum class PadLabels { Xbox, PlayStation, Nintendo };
    // The labels of a pad of an SDL_GameControllerType (Xbox's for the pads that copy its layout
    // and for unknown ones).
    static PadLabels LabelsOfType(int sdlControllerType);
    // The labels of the first gamepad connected (Xbox's when none is).
    static PadLabels ConnectedPadLabels();
    // What a player reads for a binding: the key's name (localised by text key "Key_<name
    // without spaces>" where the table has one), the mouse button's localised name (text key
    // "Input_<MouseLeft|MouseRight|MouseMiddle>") or the label printed on the pad (the words
    // among them localised by text keys "Pad_...").
    static std::string DisplayName(Device device, int32_t code, PadLabels labels = PadLabels::Xbox);
    static bool IsGamepad(Device d) { return d == Device::Pad || d == Device::PadAxis; }

    // Every action bound to a key or button (several may be).
    template <class F>
    void ForEach(Device d, int32_t code, F&& f) const {
        for (const auto& b : bindings)
            if (b.device == d && b.code == code) f(b.action);
    }
};

}  // namespace engine
