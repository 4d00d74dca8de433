#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/SecureStoreConfig.h"

namespace game {

// The sealed form of one secure entry, for one key material:
//   stored name  = MD5 hex of (key + saltForKey)
//   stored value = Base64(AES-256-CBC/PKCS#7 of (value + MD5 hex of value)) under keys/iv.
// The IV is fixed, so equal values seal to equal text.
class SecureCodec {
public:
    static constexpr int keySize = 256;    // bits
    static constexpr int blockSize = 128;  // bits
    static constexpr int _hashLen = 32;    // characters of the value digest

    // Derives the salt text, key and IV (PBKDF2-HMAC-SHA1, 1000 iterations).
    explicit SecureCodec(const SecureStoreConfig& config);
    ~SecureCodec();
    SecureCodec(const SecureCodec&) = delete;
    SecureCodec& operator=(const SecureCodec&) = delete;

    const std::string& saltForKey() const { return saltForKey_; }
    std::span<const uint8_t, 32> keys() const { return keys_; }
    std::span<const uint8_t, 16> iv() const { return iv_; }

    std::string StoredName(std::string_view key) const { return MakeHash(std::string(key) + saltForKey_); }
    std::string Seal(std::string_view value) const;
    // The value, or nothing when the text is not Base64, does not decrypt, or fails its digest.
    // Empty text opens as the empty value.
    std::optional<std::string> Open(std::string_view stored) const;

    std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain) const;
    // Nothing when the input is not whole blocks or its padding is wrong.
    std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipher) const;

    // 32 lower-case hex characters of the MD5 digest of the bytes.
    static std::string MakeHash(std::string_view text);
    static std::string Base64Encode(std::span<const uint8_t> bytes);
    // Standard alphabet with "=" padding, no white space; nothing on any other text.
    static std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

private:
    std::string saltForKey_;
    std::array<uint8_t, 32> keys_{};
    std::array<uint8_t, 16> iv_{};
};

}  // namespace game
