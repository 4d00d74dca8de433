/*
 * Reports the whole preference store as JSON, sorted into plain values, opened secure values,
 * secure entries that fail to open and hashed names that match no known key. A hash cannot be
 * turned back into its key, so the known keys are hashed first and each stored name is looked up
 * among them. The output holds decrypted values in clear text.
 */
#include "game/persistence/SecureStoreDump.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/io/PlayerPrefs.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"

namespace game {

namespace {
bool IsHashedName(std::string_view name) {
    if (name.size() != 32) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

std::string SecureStoreDump::ToJson(std::span<const std::string> weaponNames) {
    std::map<std::string, std::string, std::less<>> keyOfName;
    for (std::string_view key : PrefsKey::secureKeys) keyOfName.emplace(SecurityPlayerPrefs::StoredName(key), key);
    // Timers of weapons not listed here end up under "unknown". A repeated name is harmless, since
    // emplace keeps the first entry.
    for (const auto& w : weaponNames) {
        std::string key = PrefsKey::WeaponUpgradeTime(w);
        keyOfName.emplace(SecurityPlayerPrefs::StoredName(key), key);
    }

    nlohmann::json plain = nlohmann::json::object(), secure = nlohmann::json::object();
    nlohmann::json tampered = nlohmann::json::array(), unknown = nlohmann::json::array();
    engine::PlayerPrefs::ForEach([&](const engine::PlayerPrefs::EntryView& e) {
        std::string name(e.key);
        if (e.kind == 's' && IsHashedName(e.key)) {
            auto known = keyOfName.find(e.key);
            if (known == keyOfName.end()) {
                unknown.push_back(name);
            } else if (auto value = SecurityPlayerPrefs::OpenStored(e.s)) {
                secure[known->second] = *value;
            } else {
                tampered.push_back(known->second);
            }
            return;
        }
        switch (e.kind) {
            case 'i': plain[name] = e.i; break;
            case 'f': plain[name] = e.f; break;
            default: plain[name] = std::string(e.s); break;
        }
    });

    // The ordered type keeps the four sections in insertion order; the objects inside them sort by
    // key.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["plain"] = plain;
    out["secure"] = secure;
    out["tampered"] = tampered;
    out["unknown"] = unknown;
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
