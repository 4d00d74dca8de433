#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SecureCodec;

// Progress entries in the engine preference store, never in plain form: every key name is
// hashed with a salt and every value is encrypted together with its digest, so an entry can
// neither be found by its name nor edited unnoticed. An entry that fails any check reads as
// empty, so typed reads give their default.
//
// The key material is read once, on first use, from SecureStoreConfig::DefaultPath().
class SecurityPlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetLong(std::string_view key, int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void DeleteKey(std::string_view key);
    static void DeleteAll();  // every entry of the engine store, plain ones included
    // Flushes the engine store; inside a Batch only asks the batch to (and answers true).
    static bool Save();

    // Writes that belong together, such as a price and what it bought: while a batch is open,
    // Save only marks the store, and the outermost batch saves it once as it closes, so the
    // whole change reaches the disk in one write or not at all. A batch left by an exception
    // saves nothing: its change is half made.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        int exceptionsAtStart_;  // in flight when it opened
    };

    static std::string MakeHash(std::string_view text);
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> bytes);  // empty when it does not decrypt
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view text);  // empty on bad Base64 or padding

    // The engine store's name for a secure key.
    static std::string StoredName(std::string_view key);
    // What a stored text holds: the value, or nothing when it fails any check.
    static std::optional<std::string> OpenStored(std::string_view stored);

    static void SetSecurityValue(std::string_view key, std::string_view value);
    static std::string GetSecurityValue(std::string_view key);

    // Text forms of typed values, shared with readers of stored text.
    static std::string FloatText(float value);
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<int64_t> ParseLong(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

    // The derived state, loading the key material on first use.
    static const SecureCodec& codec();
};

}  // namespace game
