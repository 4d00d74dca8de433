#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace game {

// The key material of the secure store, kept out of the code in a settings file
// (content/config/secure-store.json, or the file named by TORVANE_SECURE_STORE_CONFIG).
// Changing any of it makes every existing save unreadable. The values are secret: nothing
// here, nor any caller, may print them; error messages name only the file and the field.
struct SecureStoreConfig {
    std::string keyMaterial1;       // 28 lower-case letters and digits: the key-name salt's password
    std::string keyMaterial2;       // same form: the cipher key's password
    std::array<uint8_t, 8> salt{};  // derivation salt, written as 16 hex characters

    SecureStoreConfig() = default;
    SecureStoreConfig(const SecureStoreConfig&) = default;
    SecureStoreConfig& operator=(const SecureStoreConfig&) = default;
    ~SecureStoreConfig();  // wipes the secrets from memory

    // $TORVANE_SECURE_STORE_CONFIG when set, else config/secure-store.json in the content folder.
    static std::string DefaultPath();
    // Reads and checks one settings file; throws engine::ContentError naming the file and
    // the field at fault (never its value).
    static SecureStoreConfig LoadFile(const std::string& path);
    // Checks text already read; `file` only names it in errors.
    static SecureStoreConfig Parse(const std::string& text, const std::string& file);
};

}  // namespace game
