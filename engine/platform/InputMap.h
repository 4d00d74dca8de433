#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

// The keyboard-and-mouse table: which keys and mouse buttons drive which game operation. Read
// from a JSON file the player may edit; a broken file is reported and the built-in table used.
class InputMap {
public:
    enum class Device { Key, Mouse };
    struct Binding {
        Device device;
        int32_t code;  // SDL keycode or SDL mouse button number
        GameAction action;
    };

    std::vector<Binding> bindings;
    float mouseSensitivity = 1.0f;
    bool invertY = false;
    // Which operations the table names (an empty list unbinds one on purpose).
    std::array<bool, size_t(GameAction::Count)> listed{};

    // The shipped defaults (WASD, mouse buttons, R, Space, Q, F, 1, 2, Escape, F11).
    static InputMap Defaults();
    // Parses the JSON text; on error returns nothing and puts the reason in `error`.
    static std::optional<InputMap> Parse(std::string_view json, std::string& error);
    // Reads the file; reports a missing or broken file on stderr and falls back to the defaults.
    // Operations the file does not name keep their built-in keys (unless the file uses them), so
    // a table from an older version loses nothing; that is reported too.
    static InputMap Load(const std::string& path);

    // Every action bound to a key or button (several may be).
    template <class F> void ForEach(Device d, int32_t code, F&& f) const {
        for (const auto& b : bindings)
            if (b.device == d && b.code == code) f(b.action);
    }
};

}  // namespace engine
