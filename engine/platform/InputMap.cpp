#include "engine/platform/InputMap.h"

#include <fstream>
#include <sstream>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool ResolveName(std::string_view name, InputMap::Device& device, int32_t& code) {
    if (name == "MouseLeft") {
        device = InputMap::Device::Mouse;
        code = SDL_BUTTON_LEFT;
        return true;
    }
    if (name == "MouseRight") {
        device = InputMap::Device::Mouse;
        code = SDL_BUTTON_RIGHT;
        return true;
    }
    if (name == "MouseMiddle") {
        device = InputMap::Device::Mouse;
        code = SDL_BUTTON_MIDDLE;
        return true;
    }
    SDL_Keycode k = SDL_GetKeyFromName(std::string(name).c_str());
    if (k == SDLK_UNKNOWN) return false;
    device = InputMap::Device::Key;
    code = k;
    return true;
}

constexpr const char* kDefaults = R"({
  "bindings": {
    "MoveForward": ["W", "Up"], "MoveBack": ["S", "Down"], "MoveLeft": ["A", "Left"], "MoveRight": ["D", "Right"],
    "Fire": ["MouseLeft"], "Zoom": ["MouseRight"], "Reload": ["R"], "Jump": ["Space"], "ToggleWeapon": ["Q"],
    "Kick": ["F"], "Rocket": ["1"], "Stimpack": ["2"], "Back": ["Escape"], "FullScreen": ["F11"]
  }
})";
}  // namespace

InputMap InputMap::Defaults() {
    std::string error;
    return *Parse(kDefaults, error);
}

std::optional<InputMap> InputMap::Parse(std::string_view text, std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {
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
    for (auto it = b->begin(); it != b->end(); ++it) {
        auto action = Input::ActionFromName(it.key());
        if (!action) {
            error = "unknown game operation \"" + it.key() + "\"";
            return std::nullopt;
        }
        map.listed[size_t(*action)] = true;
        if (!it->is_array()) {
            error = "\"" + it.key() + "\" wants a list of key names";
            return std::nullopt;
        }
        for (const auto& name : *it) {
            Device d;
            int32_t code;
            if (!name.is_string() || !ResolveName(name.get<std::string>(), d, code)) {
                error = "\"" + it.key() + "\": unknown key or button " + name.dump();
                return std::nullopt;
            }
            map.bindings.push_back({d, code, *action});
        }
    }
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
    return map;
}

InputMap InputMap::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Warning("input table {} not found; using the built-in keys", path);
        return Defaults();
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (auto m = Parse(ss.str(), error)) {
        const InputMap defaults = Defaults();
        std::string kept;
        for (size_t a = 0; a < m->listed.size(); ++a) {
            if (m->listed[a]) continue;
            bool added = false;
            for (const Binding& b : defaults.bindings) {
                if (size_t(b.action) != a) continue;
                bool taken = false;
                m->ForEach(b.device, b.code, [&](GameAction) { taken = true; });
                if (taken) continue;
                m->bindings.push_back(b);
                added = true;
            }
            if (added) kept += (kept.empty() ? "" : ", ") + std::string(Input::ActionName(GameAction(a)));
        }
        if (!kept.empty()) log::Warning("input table {} has no keys for {}; using the built-in ones", path, kept);
        return *m;
    }
    log::Error("input table {}: {}; using the built-in keys", path, error);
    return Defaults();
}

}  // namespace engine
