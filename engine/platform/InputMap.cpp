/*
 * Turns JSON text into a table of bindings and back, and supplies the names shown for each code.
 * Load goes through TryLoad to Parse, where one loop reads both binding lists and a resolver
 * function decides which names it accepts. Parse refuses a bad key table outright but replaces a
 * bad gamepad section with the built-in one; TryLoad then fills in operations the file leaves out.
 * The built-in text takes the same path through Parse, so it has to be valid itself.
 */
#include "engine/platform/InputMap.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"

namespace engine {

namespace {
constexpr struct {
    const char* name;
    int32_t button;
} kMouseButtons[] = {{"MouseLeft", SDL_BUTTON_LEFT},
                     {"MouseRight", SDL_BUTTON_RIGHT},
                     {"MouseMiddle", SDL_BUTTON_MIDDLE}};

// Tries the mouse names first and hands the rest to SDL's key names, so "W" gives Device::Key with
// SDLK_w. On failure both outputs are left untouched.
bool ResolveKeyOrMouse(std::string_view name, InputMap::Device& device, int32_t& code) {
    for (const auto& m : kMouseButtons)
        if (name == m.name) {
            device = InputMap::Device::Mouse;
            code = m.button;
            return true;
        }
    SDL_Keycode k = SDL_GetKeyFromName(std::string(name).c_str());
    if (k == SDLK_UNKNOWN) return false;
    device = InputMap::Device::Key;
    code = k;
    return true;
}

// Controller buttons by SDL's names ("a", "leftshoulder", "start"); the triggers by their axis
// names ("lefttrigger", "righttrigger").
bool ResolvePad(std::string_view name, InputMap::Device& device, int32_t& code) {
    const std::string n(name);
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(n.c_str());
    if (b != SDL_CONTROLLER_BUTTON_INVALID) {
        device = InputMap::Device::Pad;
        code = b;
        return true;
    }
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(n.c_str());
    // SDL also knows the stick axes by name, but only the two triggers can act as buttons, so
    // "leftx" is refused.
    if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        device = InputMap::Device::PadAxis;
        code = a;
        return true;
    }
    return false;
}

using Resolver = bool (*)(std::string_view, InputMap::Device&, int32_t&);

// One "bindings" object: operation name -> list of key or button names.
bool ParseBindings(const nlohmann::json& b, Resolver resolve, InputMap& map, std::string& error) {
    if (!b.is_object()) {
        error = "\"bindings\" wants an object";
        return false;
    }
    for (auto it = b.begin(); it != b.end(); ++it) {
        // The first bad entry ends the parse. Entries before it are already in `map`, so a caller
        // must throw that map away on false, as Parse does.
        auto action = Input::ActionFromName(it.key());
        if (!action) {
            error = "unknown game operation \"" + it.key() + "\"";
            return false;
        }
        // Marked before the list is read, so "Kick": [] counts as named and TryLoad will not give
        // Kick its built-in key back. The gamepad list leaves these marks alone.
        if (resolve == ResolveKeyOrMouse) map.listed[size_t(*action)] = true;
        if (!it->is_array()) {
            error = "\"" + it.key() + "\" wants a list of key names";
            return false;
        }
        for (const auto& name : *it) {
            InputMap::Device d;
            int32_t code;
            if (!name.is_string() || !resolve(name.get<std::string>(), d, code)) {
                error = "\"" + it.key() + "\": unknown key or button " + name.dump();
                return false;
            }
            map.bindings.push_back({d, code, *action});
        }
    }
    return true;
}

// A missing key is no error and leaves `out` as it was, which is how the defaults in Gamepad
// survive a partial section. Both bounds are allowed.
bool NumberIn(const nlohmann::json& j, const char* key, float lo, float hi, float& out, std::string& error) {
    auto s = j.find(key);
    if (s == j.end()) return true;
    // The bounds are compared as floats: 0.9 as a double is slightly more than 0.9f, so a dead
    // zone of exactly 0.9 would otherwise be turned away.
    if (!s->is_number() || !std::isfinite(s->get<double>()) || s->get<float>() < lo || s->get<float>() > hi) {
        error = fmt::format("\"{}\" wants a number from {:g} to {:g}", key, lo, hi);
        return false;
    }
    out = s->get<float>();
    return true;
}

bool ParseGamepad(const nlohmann::json& g, InputMap& map, std::string& error) {
    if (!g.is_object()) {
        error = "not an object";
        return false;
    }
    if (auto b = g.find("bindings"); b != g.end() && !ParseBindings(*b, ResolvePad, map, error)) return false;
    return NumberIn(g, "deadZone", 0.0f, InputMap::kMaxDeadZone, map.gamepad.deadZone, error) &&
           NumberIn(g, "curve", InputMap::kMinCurve, InputMap::kMaxCurve, map.gamepad.curve, error) &&
           NumberIn(g, "lookSpeed", 1.0f, 1e5f, map.gamepad.lookSpeed, error);
}

// Has to parse, since Defaults() uses the result unchecked, and its "gamepad" section has to keep
// its "bindings": without them Parse would turn to UseBuiltInGamepad, which calls Defaults() while
// that is still building its table.
constexpr const char* kDefaults = R"({
  "bindings": {
    "MoveForward": ["W", "Up"], "MoveBack": ["S", "Down"], "MoveLeft": ["A", "Left"], "MoveRight": ["D", "Right"],
    "Fire": ["MouseLeft"], "Zoom": ["MouseRight"], "Reload": ["R"], "Jump": ["Space"], "ToggleWeapon": ["Q"],
    "Kick": ["F"], "Rocket": ["1"], "Stimpack": ["2"], "Back": ["Escape"], "FullScreen": ["F11"]
  },
  "gamepad": {
    "bindings": {
      "Fire": ["righttrigger"], "Zoom": ["lefttrigger"], "Jump": ["a"], "Reload": ["x"], "Kick": ["b"],
      "ToggleWeapon": ["y"], "Rocket": ["leftshoulder"], "Stimpack": ["rightshoulder"], "Back": ["start"]
    },
    "deadZone": 0.2, "curve": 2.0, "lookSpeed": 900
  }
})";

// Swaps the gamepad bindings for the built-in ones and resets the stick numbers too; keys and
// mouse buttons stay. Numbers from a file must be copied in after this call.
void UseBuiltInGamepad(InputMap& map) {
    std::erase_if(map.bindings, [](const InputMap::Binding& b) { return InputMap::IsGamepad(b.device); });
    const InputMap d = InputMap::Defaults();
    for (const auto& b : d.bindings)
        if (InputMap::IsGamepad(b.device)) map.bindings.push_back(b);
    map.gamepad = d.gamepad;
}
}  // namespace

InputMap InputMap::Defaults() {
    static const InputMap defaults = [] {
        std::string error;
        return *Parse(kDefaults, error);
    }();
    return defaults;
}

// An error in the gamepad section does not fail the whole text: the table still comes back, with
// the reason in gamepadError and `error` left alone.
std::optional<InputMap> InputMap::Parse(std::string_view text, std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {
        // This type derives from json::exception, so its handler has to come first. A number such
        // as 1e999 ends up here.
        error = "a number is out of range";
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("not a JSON object: ") + e.what();
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    InputMap map;
    auto b = j.find("bindings");
    if (b == j.end() || !b->is_object()) {
        error = "no \"bindings\" object";
        return std::nullopt;
    }
    if (!ParseBindings(*b, ResolveKeyOrMouse, map, error)) return std::nullopt;
    if (auto s = j.find("mouseSensitivity"); s != j.end()) {
        // Beyond a float's range the view would turn by infinity.
        if (!s->is_number() || s->get<double>() <= 0 || s->get<double>() > 1e6) {
            error = "\"mouseSensitivity\" wants a positive number";
            return std::nullopt;
        }
        map.mouseSensitivity = s->get<float>();
    }
    if (auto s = j.find("invertY"); s != j.end()) {
        if (!s->is_boolean()) {
            error = "\"invertY\" wants true or false";
            return std::nullopt;
        }
        map.invertY = s->get<bool>();
    }
    if (auto g = j.find("gamepad"); g != j.end()) {
        // A scratch table, so that an error halfway through the section leaves no stray buttons in
        // `map`.
        InputMap pad;
        std::string padError;
        if (ParseGamepad(*g, pad, padError)) {
            // An empty "bindings" object means no gamepad buttons, a missing one means the
            // built-in buttons. {"deadZone": 0.3} gives built-in buttons, deadZone 0.3, curve 2
            // and lookSpeed 900.
            if (g->contains("bindings")) {
                for (const auto& pb : pad.bindings) map.bindings.push_back(pb);
            } else {
                UseBuiltInGamepad(map);
            }
            // Has to follow UseBuiltInGamepad, which overwrites these numbers.
            map.gamepad = pad.gamepad;
        } else {
            map.gamepadError = "\"gamepad\": " + padError;
            UseBuiltInGamepad(map);
        }
    } else if (text != kDefaults) {
        // The comparison with kDefaults keeps Defaults() from being entered again while it parses
        // its own text.
        UseBuiltInGamepad(map);  // a table from before gamepads
    }
    return map;
}

bool InputMap::TryLoad(const std::string& path, InputMap& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Load compares this exact text to tell a missing file from a broken one.
        error = "not found";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto m = Parse(ss.str(), error);
    if (!m) return false;
    if (!m->gamepadError.empty())
        log::Error("input table {}: {}; using the built-in gamepad buttons", path, m->gamepadError);
    const InputMap defaults = Defaults();
    std::string kept;
    // Gives operations the file does not name their built-in keys and mouse buttons. Gamepad
    // bindings are passed over because Parse has already settled them.
    for (size_t a = 0; a < m->listed.size(); ++a) {
        if (m->listed[a]) continue;
        bool added = false;
        for (const Binding& b : defaults.bindings) {
            if (size_t(b.action) != a || IsGamepad(b.device)) continue;
            bool taken = false;
            // The file's own use of a key wins. If it puts F on Jump and omits Kick, Kick gets
            // nothing; if it puts W on Jump and omits MoveForward, that still gets Up.
            m->ForEach(b.device, b.code, [&](GameAction) { taken = true; });
            if (taken) continue;
            m->bindings.push_back(b);
            added = true;
        }
        if (added) kept += (kept.empty() ? "" : ", ") + std::string(Input::ActionName(GameAction(a)));
    }
    if (!kept.empty()) log::Warning("input table {} has no keys for {}; using the built-in ones", path, kept);
    out = std::move(*m);
    return true;
}

InputMap InputMap::Load(const std::string& path) {
    InputMap map;
    std::string error;
    if (TryLoad(path, map, error)) return map;
    if (error == "not found")
        log::Warning("input table {} not found; using the built-in keys", path);
    else
        log::Error("input table {}: {}; using the built-in keys", path, error);
    return Defaults();
}

void InputMap::Rebind(GameAction action, Device device, int32_t code) {
    const bool pad = IsGamepad(device);
    // One pass drops both the key's other users and the action's old bindings of the same kind.
    // From the defaults, Rebind(Fire, Key, SDLK_r) removes Reload's R and Fire's MouseLeft, but
    // Fire keeps the right trigger.
    std::erase_if(bindings, [&](const Binding& b) {
        return (b.device == device && b.code == code) || (b.action == action && IsGamepad(b.device) == pad);
    });
    bindings.push_back({device, code, action});
    // Keeps the operation named even if a later Rebind takes this key away, so it is saved as an
    // empty list and not refilled from the built-in keys.
    if (!pad) listed[size_t(action)] = true;
}

std::string InputMap::BindingName(Device device, int32_t code) {
    switch (device) {
        case Device::Mouse:
            for (const auto& m : kMouseButtons)
                if (m.button == code) return m.name;
            return "Mouse" + std::to_string(code);
        case Device::Pad:
            // SDL returns null for a button outside its list, and a std::string must not be built
            // from null; the caller gets an empty name instead.
            if (const char* n = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(code))) return n;
            return {};
        case Device::PadAxis:
            if (const char* n = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(code))) return n;
            return {};
        case Device::Key:
        default: return SDL_GetKeyName(SDL_Keycode(code));
    }
}

InputMap::PadLabels InputMap::LabelsOfType(int sdlControllerType) {
    switch (SDL_GameControllerType(sdlControllerType)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return PadLabels::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadLabels::Nintendo;
        default: return PadLabels::Xbox;
    }
}

// Goes by SDL's device order, not by which pad was used last. The type is read by index, so the
// pad need not be open.
InputMap::PadLabels InputMap::ConnectedPadLabels() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) return LabelsOfType(SDL_GameControllerTypeForIndex(i));
    return PadLabels::Xbox;
}

namespace {
// The words among the pads' labels, with their text keys; the rest are printed the same in every
// language.
constexpr struct {
    // Must match the spelling in DisplayName's table exactly, since PadWord compares whole
    // strings; a label changed in one place alone would lose its translation.
    std::string_view english;
    const char* key;
} kPadWords[] = {
    {"Cross", "Pad_Cross"},       {"Circle", "Pad_Circle"},     {"Square", "Pad_Square"},
    {"Triangle", "Pad_Triangle"}, {"D-pad ↑", "Pad_DpadUp"},    {"D-pad ↓", "Pad_DpadDown"},
    {"D-pad ←", "Pad_DpadLeft"},  {"D-pad →", "Pad_DpadRight"}, {"Touchpad", "Pad_Touchpad"},
};

std::string Localised(const std::string& key, std::string fallback) {
    return Localization::Exists(key) ? Localization::Get(key) : std::move(fallback);
}

std::string PadWord(std::string_view label) {
    for (const auto& w : kPadWords)
        if (w.english == label) return Localised(w.key, std::string(label));
    return std::string(label);
}
}  // namespace

std::string InputMap::DisplayName(Device device, int32_t code, PadLabels labels) {
    switch (device) {
        case Device::Mouse: return Localised("Input_" + BindingName(device, code), BindingName(device, code));
        case Device::PadAxis:
            if (code == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                return labels == PadLabels::PlayStation ? "L2" : labels == PadLabels::Nintendo ? "ZL" : "LT";
            if (code == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                return labels == PadLabels::PlayStation ? "R2" : labels == PadLabels::Nintendo ? "ZR" : "RT";
            return BindingName(device, code);
        case Device::Pad: {
            // SDL names the face buttons by position (a is the bottom one); the labels differ.
            struct Names {
                const char *xbox, *playStation, *nintendo;
            };
            // Indexed by SDL's button number, so the rows have to keep the order of
            // SDL_GameControllerButton. Button 0, SDL's "a", reads "A", "Cross" or "B" depending
            // on the labels.
            static const Names kNames[SDL_CONTROLLER_BUTTON_MAX] = {
                {"A", "Cross", "B"},
                {"B", "Circle", "A"},
                {"X", "Square", "Y"},
                {"Y", "Triangle", "X"},
                {"View", "Share", "−"},
                {"Xbox", "PS", "Home"},
                {"Menu", "Options", "+"},
                {"LS", "L3", "LS"},
                {"RS", "R3", "RS"},
                {"LB", "L1", "L"},
                {"RB", "R1", "R"},
                {"D-pad ↑", "D-pad ↑", "D-pad ↑"},
                {"D-pad ↓", "D-pad ↓", "D-pad ↓"},
                {"D-pad ←", "D-pad ←", "D-pad ←"},
                {"D-pad →", "D-pad →", "D-pad →"},
                {"Share", "Mic", "Capture"},
                {"P1", "P1", "P1"},
                {"P2", "P2", "P2"},
                {"P3", "P3", "P3"},
                {"P4", "P4", "P4"},
                {"Touchpad", "Touchpad", "Touchpad"},
            };
            if (code < 0 || code >= SDL_CONTROLLER_BUTTON_MAX) return BindingName(device, code);
            const Names& n = kNames[code];
            return PadWord(labels == PadLabels::PlayStation ? n.playStation
                           : labels == PadLabels::Nintendo  ? n.nintendo
                                                            : n.xbox);
        }
        case Device::Key:
        default: {
            // "Left Shift" reads from "Key_LeftShift"; letters and function keys need no words.
            std::string name = BindingName(device, code), key = "Key_";
            for (char c : name)
                if (c != ' ') key += c;
            return Localised(key, std::move(name));
        }
    }
}

// Walks the operations in enum order, and ordered_json keeps that order in the file where plain
// json would sort the names.
std::string InputMap::ToJson() const {
    nlohmann::ordered_json keys = nlohmann::ordered_json::object(), pad = nlohmann::ordered_json::object();
    for (size_t a = 0; a < size_t(GameAction::Count); ++a) {
        const std::string name(Input::ActionName(GameAction(a)));
        nlohmann::ordered_json k = nlohmann::ordered_json::array(), p = nlohmann::ordered_json::array();
        for (const Binding& b : bindings)
            if (size_t(b.action) == a) (IsGamepad(b.device) ? p : k).push_back(BindingName(b.device, b.code));
        // A named operation without keys is written as [], or the next TryLoad could hand it its
        // built-in keys again. One neither named nor bound is left out.
        if (listed[a] || !k.empty()) keys[name] = k;
        // No empty list is needed here: the gamepad "bindings" object is written even when empty,
        // so Parse adds no built-in buttons.
        if (!p.empty()) pad[name] = p;
    }
    nlohmann::ordered_json j;
    j["bindings"] = keys;
    j["mouseSensitivity"] = mouseSensitivity;
    j["invertY"] = invertY;
    j["gamepad"] = {{"bindings", pad},
                    {"deadZone", gamepad.deadZone},
                    {"curve", gamepad.curve},
                    {"lookSpeed", gamepad.lookSpeed}};
    return j.dump(2) + "\n";
}

}  // namespace engine
