#pragma once
#include <span>
#include <string>

namespace game {

// A support view of the preference store as JSON:
//   "plain":    plain entries as stored (numbers as numbers, texts as texts);
//   "secure":   secure entries decrypted, under their key names;
//   "tampered": names of secure entries that fail their checks;
//   "unknown":  hashed names that match no key the game uses.
// Names are recovered by hashing every key of PrefsKey, plus the upgrade timer of each weapon
// name given. Reads the store only.
struct SecureStoreDump {
    static std::string ToJson(std::span<const std::string> weaponNames);
};

}  // namespace game
