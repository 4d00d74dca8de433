/*
 * Turns strings into encrypted text with a built-in digest, and back. The constructor derives the
 * key, the IV and saltForKey_ from the config, and the destructor wipes them. Seal appends the
 * value's MD5 digest, encrypts with AES-256-CBC and encodes as Base64; Open undoes these steps in
 * reverse and returns nullopt as soon as one fails. Failures while deriving, hashing or encrypting
 * throw instead.
 */
#include "game/persistence/SecureCodec.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace game {

namespace {
// Feeds into each derived byte: with another count, text sealed earlier no longer opens.
constexpr int kIterations = 1000;

void Pbkdf2(const std::string& password, const std::array<uint8_t, 8>& salt, uint8_t* out, int len) {
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), int(password.size()), salt.data(), int(salt.size()), kIterations, len,
                               out) != 1)
        throw std::runtime_error("PBKDF2 failed");
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

SecureCodec::SecureCodec(const SecureStoreConfig& config) {
    uint8_t saltBytes[blockSize / 8];
    Pbkdf2(config.keyMaterial1, config.salt, saltBytes, sizeof saltBytes);
    saltForKey_ = Base64Encode(saltBytes);
    // OPENSSL_cleanse is used because a plain memset of a dying buffer may be optimized away.
    OPENSSL_cleanse(saltBytes, sizeof saltBytes);

    // One derivation stream: the key first, the IV from the bytes that follow it.
    uint8_t stream[keySize / 8 + blockSize / 8];
    // The first 32 bytes become the key and the next 16 the IV, the sizes AES-256-CBC takes. The
    // literal offsets below must agree with keySize and blockSize.
    Pbkdf2(config.keyMaterial2, config.salt, stream, sizeof stream);
    std::copy(stream, stream + 32, keys_.begin());
    std::copy(stream + 32, stream + 48, iv_.begin());
    OPENSSL_cleanse(stream, sizeof stream);
}

SecureCodec::~SecureCodec() {
    OPENSSL_cleanse(keys_.data(), keys_.size());
    OPENSSL_cleanse(iv_.data(), iv_.size());
    if (!saltForKey_.empty()) OPENSSL_cleanse(saltForKey_.data(), saltForKey_.size());
}

std::string SecureCodec::MakeHash(std::string_view text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(text.data(), text.size(), md, &n, EVP_md5(), nullptr) != 1 || n != 16)
        throw std::runtime_error("MD5 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (unsigned i = 0; i < 16; ++i) {
        // High half first: byte 0xAF becomes "af".
        out[2 * i] = kHex[md[i] >> 4];
        out[2 * i + 1] = kHex[md[i] & 15];
    }
    return out;
}

std::string SecureCodec::Base64Encode(std::span<const uint8_t> bytes) {
    // 16 bytes need 4 * ((16 + 2) / 3) = 24 characters. EVP_EncodeBlock also writes a closing
    // zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::optional<std::vector<uint8_t>> SecureCodec::Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips white space and cannot tell padding from zero bytes; check the
    // shape first so that only canonical text gets through.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    // At most two trailing '=' count as padding; one anywhere else fails the character test below.
    if (!text.empty() && text.back() == '=') pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    std::vector<uint8_t> out(text.size() / 4 * 3);
    if (text.empty()) return out;
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0) return std::nullopt;
    // The decoder counts padding as zero bytes: "QQ==" yields 3 bytes, less 2 of padding, leaving
    // the single byte 'A'.
    out.resize(size_t(n) - pad);
    return out;
}

std::vector<uint8_t> SecureCodec::Encrypt(std::span<const uint8_t> plain) const {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // CBC padding adds 1 to 16 bytes, so 32 bytes of input become 48 and empty input becomes 16.
    std::vector<uint8_t> out(plain.size() + 16);
    int n1 = 0, n2 = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keys_.data(), iv_.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &n1, plain.data(), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + n1, &n2) != 1)
        throw std::runtime_error("AES encryption failed");
    out.resize(size_t(n1 + n2));
    return out;
}

std::optional<std::vector<uint8_t>> SecureCodec::Decrypt(std::span<const uint8_t> cipher) const {
    // Padding makes even an empty plain text one full block, so empty or partial blocks cannot
    // come from Encrypt.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    std::vector<uint8_t> out(cipher.size() + 16);
    int n1 = 0, n2 = 0;
    // The final step fails when the padding is wrong, as it usually is with damaged data or
    // another key. That is an expected outcome for stored text, hence nullopt rather than a throw.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keys_.data(), iv_.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out.data(), &n1, cipher.data(), int(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out.data() + n1, &n2) != 1)
        return std::nullopt;
    out.resize(size_t(n1 + n2));
    return out;
}

std::string SecureCodec::Seal(std::string_view value) const {
    // The digest is always 32 characters, so an empty value still seals to 48 cipher bytes, or 64
    // Base64 characters.
    std::string sealed = std::string(value) + MakeHash(value);
    auto bytes = Encrypt({reinterpret_cast<const uint8_t*>(sealed.data()), sealed.size()});
    return Base64Encode(bytes);
}

std::optional<std::string> SecureCodec::Open(std::string_view stored) const {
    // Empty text opens as an empty value, not as damage.
    if (stored.empty()) return std::string();
    auto cipher = Base64Decode(stored);
    if (!cipher) return std::nullopt;
    auto plain = Decrypt(*cipher);
    // Without the length test the subtractions below would wrap around.
    if (!plain || plain->size() < size_t(_hashLen)) return std::nullopt;
    std::string_view all(reinterpret_cast<const char*>(plain->data()), plain->size());
    std::string_view value = all.substr(0, all.size() - _hashLen);
    std::string_view digest = all.substr(all.size() - _hashLen);
    // Catches altered data whose padding happens to be valid.
    if (MakeHash(value) != digest) return std::nullopt;
    return std::string(value);
}

}  // namespace game
