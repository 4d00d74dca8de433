/*
 * Reads and writes a player's button changes as JSON kept under one preference key per layout.
 * Load passes the stored text to Parse, which starts from the default arrangement and overwrites
 * only the buttons whose entries pass ReadPlace. Store goes the other way through ToJson, or
 * deletes the key when nothing differs from the default.
 */
#include "game/persistence/HudArrangement.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/io/PlayerPrefs.h"
#include "game/persistence/PrefsKey.h"

namespace game {

namespace {
// Must stay in the order of Button, which indexes it. The names are also the JSON member names, so
// renaming one drops its saved entries.
constexpr std::array<std::string_view, HudArrangement::kButtons> kNames{"Stick",  "Fire", "Zoom",   "Reload", "Jump",
                                                                        "Weapon", "Kick", "Rocket", "Stim"};

// A missing member succeeds with the fallback; one that is no number, or not finite as a float,
// fails.
bool ReadNumber(const nlohmann::json& o, const char* name, float fallback, float& out) {
    auto it = o.find(name);
    if (it == o.end()) {
        out = fallback;
        return true;
    }
    if (!it->is_number()) return false;
    out = it->get<float>();
    return std::isfinite(out);
}

// One button's entry, or nothing when any part of it is damaged.
bool ReadPlace(const nlohmann::json& o, HudArrangement::Place& out) {
    if (!o.is_object()) return false;
    // Filled apart from `out`, so a bad member discards the whole entry: {"x": 10, "s": 3} fails
    // on the scale and its x is dropped too.
    HudArrangement::Place p;
    if (!ReadNumber(o, "x", 0.0f, p.offset.x) || !ReadNumber(o, "y", 0.0f, p.offset.y) ||
        !ReadNumber(o, "s", 1.0f, p.scale))
        return false;
    if (std::abs(p.offset.x) > HudArrangement::kMaxOffset || std::abs(p.offset.y) > HudArrangement::kMaxOffset)
        return false;
    if (p.scale < HudArrangement::kMinScale || p.scale > HudArrangement::kMaxScale) return false;
    out = p;
    return true;
}
}  // namespace

std::string_view HudArrangement::Name(Button b) { return b < Button::Count ? kNames[size_t(b)] : std::string_view{}; }

HudArrangement HudArrangement::Parse(std::string_view json) {
    HudArrangement out;
    const nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return out;
    for (size_t i = 0; i < kButtons; ++i) {
        auto it = doc.find(std::string(kNames[i]));
        // The result can be ignored because a failed read leaves the default place untouched.
        if (it != doc.end()) ReadPlace(*it, out.places[i]);
    }
    return out;
}

std::string HudArrangement::ToJson() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (size_t i = 0; i < kButtons; ++i) {
        const Place& p = places[i];
        // Places equal to the default are left out, so an untouched arrangement gives "{}".
        if (p == Place{}) continue;
        doc[std::string(kNames[i])] = {{"x", p.offset.x}, {"y", p.offset.y}, {"s", p.scale}};
    }
    return doc.dump();
}

HudArrangement HudArrangement::Load(int layout) {
    const std::string key = PrefsKey::HudLayout(layout);
    return engine::PlayerPrefs::HasKey(key) ? Parse(engine::PlayerPrefs::GetString(key)) : HudArrangement{};
}

void HudArrangement::Store(int layout, const HudArrangement& arrangement) {
    const std::string key = PrefsKey::HudLayout(layout);
    if (arrangement.IsDefault())
        engine::PlayerPrefs::DeleteKey(key);
    else
        engine::PlayerPrefs::SetString(key, arrangement.ToJson());
}

}  // namespace game
