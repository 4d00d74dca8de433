/*
 * Keeps typed values in the preference store as sealed text. A setter turns its value into text,
 * the codec hashes the key and seals the text, and engine::PlayerPrefs holds the pair; a getter
 * goes the other way and gives the caller's default when the text does not open or parse. The
 * calls that seal or open share one codec, built on first use. Save and Batch share one
 * process-wide state, so a save asked for inside a batch waits until the outermost batch closes.
 */
#include "game/persistence/SecurityPlayerPrefs.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

#include "engine/io/PlayerPrefs.h"
#include "game/persistence/SecureCodec.h"

namespace game {

namespace {
// Succeeds only if the whole text is one number that fits T. "12a" stops at the 'a' and gives
// nothing, and so does "99999999999" read as an int. from_chars also rejects leading spaces and a
// leading '+'.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    if (text.empty()) return std::nullopt;
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// `depth` counts the open batches; `saveAsked` remembers a Save made meanwhile, until the
// outermost one closes.
struct BatchState {
    int depth = 0;
    bool saveAsked = false;
};
BatchState& Batches() {
    static BatchState b;
    return b;
}
}  // namespace

const SecureCodec& SecurityPlayerPrefs::codec() {
    // The static is initialised once. If loading throws, it stays uninitialised and the next call
    // tries again. The config is destroyed, and so wiped, as the lambda returns, leaving only what
    // the codec derived.
    static const std::unique_ptr<SecureCodec> c = [] {
        SecureStoreConfig config = SecureStoreConfig::LoadFile(SecureStoreConfig::DefaultPath());
        return std::make_unique<SecureCodec>(config);
    }();
    return *c;
}

std::string SecurityPlayerPrefs::MakeHash(std::string_view text) { return SecureCodec::MakeHash(text); }

std::vector<uint8_t> SecurityPlayerPrefs::Encrypt(std::span<const uint8_t> bytes) { return codec().Encrypt(bytes); }

std::vector<uint8_t> SecurityPlayerPrefs::Decrypt(std::span<const uint8_t> bytes) {
    auto out = codec().Decrypt(bytes);
    // Failure and an empty plaintext look the same here; OpenStored keeps them apart.
    return out ? std::move(*out) : std::vector<uint8_t>();
}

std::string SecurityPlayerPrefs::Encrypt(std::string_view text) {
    return SecureCodec::Base64Encode(Encrypt({reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
}

// Does not check or strip a digest: a text made by Seal comes back with its 32 digest characters
// still attached.
std::string SecurityPlayerPrefs::Decrypt(std::string_view text) {
    auto bytes = SecureCodec::Base64Decode(text);
    if (!bytes) return {};
    auto plain = Decrypt(*bytes);
    return std::string(plain.begin(), plain.end());
}

std::string SecurityPlayerPrefs::StoredName(std::string_view key) { return codec().StoredName(key); }

std::optional<std::string> SecurityPlayerPrefs::OpenStored(std::string_view stored) { return codec().Open(stored); }

void SecurityPlayerPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
    const SecureCodec& c = codec();
    engine::PlayerPrefs::SetString(c.StoredName(key), c.Seal(value));
}

std::string SecurityPlayerPrefs::GetSecurityValue(std::string_view key) {
    const SecureCodec& c = codec();
    auto value = c.Open(engine::PlayerPrefs::GetString(c.StoredName(key)));
    // A failed check becomes empty text, which ParseWhole rejects, and that is how the typed
    // getters reach their defaults.
    return value ? std::move(*value) : std::string();
}

std::string SecurityPlayerPrefs::FloatText(float value) {
    char buf[32];
    // Seven significant digits: 0.1f gives "0.1" and 12345678 gives "1.234568E+07", so a float
    // that needs more digits comes back rounded.
    std::snprintf(buf, sizeof buf, "%.7G", double(value));
    return buf;
}

std::optional<int> SecurityPlayerPrefs::ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<int64_t> SecurityPlayerPrefs::ParseLong(std::string_view text) { return ParseWhole<int64_t>(text); }
std::optional<float> SecurityPlayerPrefs::ParseFloat(std::string_view text) { return ParseWhole<float>(text); }

void SecurityPlayerPrefs::SetInt(std::string_view key, int value) { SetSecurityValue(key, std::to_string(value)); }
void SecurityPlayerPrefs::SetLong(std::string_view key, int64_t value) { SetSecurityValue(key, std::to_string(value)); }
void SecurityPlayerPrefs::SetFloat(std::string_view key, float value) { SetSecurityValue(key, FloatText(value)); }
void SecurityPlayerPrefs::SetString(std::string_view key, std::string_view value) { SetSecurityValue(key, value); }

int SecurityPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return ParseInt(GetSecurityValue(key)).value_or(defaultValue);
}
int64_t SecurityPlayerPrefs::GetLong(std::string_view key, int64_t defaultValue) {
    return ParseLong(GetSecurityValue(key)).value_or(defaultValue);
}
float SecurityPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return ParseFloat(GetSecurityValue(key)).value_or(defaultValue);
}
std::string SecurityPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string v = GetSecurityValue(key);
    // A stored empty text cannot be told from a failed entry, so it too gives the default.
    return v.empty() ? std::string(defaultValue) : v;
}

void SecurityPlayerPrefs::DeleteKey(std::string_view key) { engine::PlayerPrefs::DeleteKey(StoredName(key)); }
void SecurityPlayerPrefs::DeleteAll() { engine::PlayerPrefs::DeleteAll(); }
bool SecurityPlayerPrefs::Save() {
    if (Batches().depth > 0) {
        Batches().saveAsked = true;
        return true;
    }
    return engine::PlayerPrefs::Save();
}

// The count is kept, rather than a yes or no, so that a batch opened while another exception is
// already unwinding can still save: 1 at the start and 1 at the end is a normal close, 0 and then
// 1 is not.
SecurityPlayerPrefs::Batch::Batch() : exceptionsAtStart_(std::uncaught_exceptions()) { ++Batches().depth; }

SecurityPlayerPrefs::Batch::~Batch() {
    BatchState& b = Batches();
    // An inner batch leaves `saveAsked` set for the outer one to act on.
    if (--b.depth > 0) return;
    // Cleared even when nothing will be saved, so the next batch does not inherit the request.
    const bool save = std::exchange(b.saveAsked, false);
    // The store reports a save that fails; the writes then wait for the next one.
    if (save && std::uncaught_exceptions() == exceptionsAtStart_) engine::PlayerPrefs::Save();
}

}  // namespace game
