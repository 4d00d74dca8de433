/*
 * Turns a small JSON settings file into the two key materials and the salt of a SecureStoreConfig.
 * LoadFile reads the file under a size cap, turns each failed read status into a ContentError and
 * passes the text to Parse, which checks every field before it returns a config. Errors name the
 * file and, where one is at fault, the field, but carry none of the text. LoadFile wipes the text
 * it read whether or not parsing succeeds, and each config wipes its own fields when it is
 * destroyed.
 */
#include "game/persistence/SecureStoreConfig.h"

#include <openssl/crypto.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/io/ContentError.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/RegularFile.h"

namespace game {

namespace {
constexpr size_t kKeyMaterialLength = 28;
// The settings are a few lines; a larger file is not them.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

bool IsKeyMaterialChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Takes either letter case, so 'b' and 'B' both give 11; -1 marks a character that is not a hex
// digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Checks presence, type, length and then alphabet, so the first broken rule is the one reported.
// The result is a copy, which stays whole when Parse later wipes the strings inside doc.
std::string KeyMaterialField(const nlohmann::json& doc, const char* field, const std::string& file) {
    auto it = doc.find(field);
    if (it == doc.end() || !it->is_string())
        throw engine::ContentError(file, std::string("\"") + field + "\" is missing or not a text");
    const std::string& v = it->get_ref<const std::string&>();
    if (v.size() != kKeyMaterialLength)
        throw engine::ContentError(file, std::string("\"") + field + "\" must be 28 characters long");
    for (char c : v)
        if (!IsKeyMaterialChar(c))
            throw engine::ContentError(file,
                                       std::string("\"") + field + "\" may hold only lower-case letters and digits");
    return v;
}
}  // namespace

SecureStoreConfig::~SecureStoreConfig() {
    // OPENSSL_cleanse is used because a plain memset on memory about to be freed may be optimised
    // away.
    if (!keyMaterial1.empty()) OPENSSL_cleanse(keyMaterial1.data(), keyMaterial1.size());
    if (!keyMaterial2.empty()) OPENSSL_cleanse(keyMaterial2.data(), keyMaterial2.size());
    OPENSSL_cleanse(salt.data(), salt.size());
}

std::string SecureStoreConfig::DefaultPath() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("TORVANE_SECURE_STORE_CONFIG"); env && *env) return env;
    return engine::ContentDirectory() + "/config/secure-store.json";
}

SecureStoreConfig SecureStoreConfig::LoadFile(const std::string& path) {
    engine::RegularFile file = engine::RegularFile::Read(path, kMaxSettingsBytes);
    switch (file.status) {
        case engine::RegularFile::Status::Missing:
            throw engine::ContentError(path, "the secure store settings file cannot be read: there is no such file");
        case engine::RegularFile::Status::Unreadable:
            throw engine::ContentError(path, "the secure store settings file cannot be read: " + file.error);
        case engine::RegularFile::Status::TooLarge:
            throw engine::ContentError(path, "the secure store settings file is too large to be one");
        case engine::RegularFile::Status::Read: break;
    }
    // The text is secret: wipe it however parsing ends.
    struct Wipe {
        // Declared after `file`, so it is destroyed first and the buffer still exists when it is
        // wiped, on return and on throw alike.
        std::string& text;
        ~Wipe() { OPENSSL_cleanse(text.data(), text.size()); }
    } wipe{file.data};
    return Parse(file.data, path);
}

SecureStoreConfig SecureStoreConfig::Parse(const std::string& text, const std::string& file) {
    // The parser's own messages quote the text, which is secret: report only that it is malformed.
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {
        // out_of_range derives from nlohmann's exception, so its handler has to come first. A
        // number such as 1e999 ends here.
        throw engine::ContentError(file, "a number is out of range");
    } catch (const nlohmann::json::exception&) {
        throw engine::ContentError(file, "not a JSON object");
    }
    if (!doc.is_object()) throw engine::ContentError(file, "not a JSON object");
    SecureStoreConfig c;
    c.keyMaterial1 = KeyMaterialField(doc, "keyMaterial1", file);
    c.keyMaterial2 = KeyMaterialField(doc, "keyMaterial2", file);
    auto it = doc.find("salt");
    // The exact length of 16 is what keeps the index 2 * i + 1 below inside the text.
    if (it == doc.end() || !it->is_string() || it->get_ref<const std::string&>().size() != 16)
        throw engine::ContentError(file, "\"salt\" must be a text of 16 hexadecimal characters");
    const std::string& s = it->get_ref<const std::string&>();
    for (size_t i = 0; i < c.salt.size(); ++i) {
        int hi = HexValue(s[2 * i]), lo = HexValue(s[2 * i + 1]);
        if (hi < 0 || lo < 0) throw engine::ContentError(file, "\"salt\" must be a text of 16 hexadecimal characters");
        // Two digits make one byte: "1f" gives 1 * 16 + 15 = 31.
        c.salt[i] = uint8_t(hi * 16 + lo);
    }
    // nlohmann keeps its own copies of the strings; wipe them before they are freed.
    for (const char* f : {"keyMaterial1", "keyMaterial2", "salt"}) {
        // This has to follow the salt loop, because `s` refers to the string inside doc; `c`
        // already holds its own copies.
        auto j = doc.find(f);
        if (j != doc.end() && j->is_string()) {
            auto& str = j->get_ref<std::string&>();
            OPENSSL_cleanse(str.data(), str.size());
        }
    }
    return c;
}

}  // namespace game
