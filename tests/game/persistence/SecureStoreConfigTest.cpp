/*
 * Checks how the secure store's settings are parsed from JSON and found on disk. Doc builds a
 * settings text from three values, so that a case can spoil one and leave the others good.
 * Settings that are refused have to throw a ContentError that names the file and the fault without
 * quoting the values. The remaining tests cover paths that cannot be read and the environment
 * variable that replaces the default path.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/ContentError.h"
#include "game/persistence/SecureStoreConfig.h"

using game::SecureStoreConfig;

namespace {

// Two acceptable values, each 28 characters long and made of lower-case letters and digits. The
// cases below depart from this in length or in alphabet.
const char* kGood1 = "abcdefghijklmnopqrstuvwxyz01";
const char* kGood2 = "0123456789abcdefghijklmnopqr";

// The values go in without escaping, so they must not contain quotes or backslashes.
std::string Doc(const std::string& k1, const std::string& k2, const std::string& salt) {
    return "{\"keyMaterial1\":\"" + k1 + "\",\"keyMaterial2\":\"" + k2 + "\",\"salt\":\"" + salt + "\"}";
}

TEST(SecureStoreConfig, ReadsFieldsAndSalt) {
    // The salt is sixteen hex digits, two to a byte, in either case: "A0" is read as 0xa0.
    auto c = SecureStoreConfig::Parse(Doc(kGood1, kGood2, "00ff10A0b1c2d3e4"), "x.json");
    EXPECT_EQ(c.keyMaterial1, kGood1);
    EXPECT_EQ(c.keyMaterial2, kGood2);
    const std::array<uint8_t, 8> salt = {0x00, 0xff, 0x10, 0xa0, 0xb1, 0xc2, 0xd3, 0xe4};
    EXPECT_EQ(c.salt, salt);
}

TEST(SecureStoreConfig, ShippedSettingsAreValid) {
    EXPECT_NO_THROW(SecureStoreConfig::LoadFile(std::string(TORVANE_SOURCE_DIR) + "/content/config/secure-store.json"));
}

// Errors name the file and the field, and never echo a secret.
TEST(SecureStoreConfig, RejectsBadSettingsWithoutShowingThem) {
    const std::string secretish = "zzzzsecretzzzzsecretzzzzsecr";  // 28 characters, but upper-case below
    // Several texts contain the word secret, in one case or the other, so a message that quoted
    // its input is caught below. The upper-case and the hyphenated key have the right 28
    // characters and fail by their alphabet alone, while the short one has 15. The bad salts have
    // 14 digits, a final g, or a number in place of text.
    const struct {
        std::string text;
        const char* field;
    } cases[] = {
        {"not json " + secretish, "JSON"},
        {"[]", "JSON"},
        {"{\"keyMaterial1\": 1e400, \"secret\": 1}", "a number is out of range"},
        {"{\"keyMaterial2\":\"" + std::string(kGood2) + "\",\"salt\":\"0011223344556677\"}", "keyMaterial1"},
        {Doc("short" + secretish.substr(0, 10), kGood2, "0011223344556677"), "keyMaterial1"},
        {Doc(kGood1, "ZZZZSECRETZZZZSECRETZZZZSECR", "0011223344556677"), "keyMaterial2"},
        {Doc(kGood1, "zzzz-secretzzzzsecretzzzzsec", "0011223344556677"), "keyMaterial2"},
        {Doc(kGood1, kGood2, "00112233445566"), "salt"},
        {Doc(kGood1, kGood2, "001122334455667g"), "salt"},
        {"{\"keyMaterial1\":\"" + std::string(kGood1) + "\",\"keyMaterial2\":\"" + kGood2 + "\",\"salt\":7}", "salt"},
    };
    for (const auto& c : cases) {
        try {
            // The text to parse is the first argument; the second gives the name that the error
            // has to report.
            SecureStoreConfig::Parse(c.text, "settings.json");
            ADD_FAILURE() << "accepted: " << c.field;
        } catch (const engine::ContentError& e) {
            std::string what = e.what();
            EXPECT_EQ(e.file(), "settings.json");
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
            EXPECT_EQ(what.find("secret"), std::string::npos) << what;
            EXPECT_EQ(what.find("SECRET"), std::string::npos) << what;
        }
    }
}

// A path that names no readable settings file is broken content naming it, never a crash.
TEST(SecureStoreConfig, UnreadableSettingsPathIsAContentError) {
    const std::string folder = std::string(TORVANE_SOURCE_DIR) + "/content/config";
    // The second path is a folder. On some platforms a folder can be opened as a file and fails
    // only when it is read, so a check of the opening alone would miss it.
    for (const std::string& path : {std::string("/nonexistent/secure-store.json"), folder}) {
        SCOPED_TRACE(path);
        try {
            SecureStoreConfig::LoadFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
        }
    }
}

}  // namespace

namespace {

TEST(SecureStoreConfig, EnvironmentNamesAnotherFile) {
    // The variable belongs to the whole process, so it is removed again before the default is
    // checked and before other tests run.
    ASSERT_EQ(::setenv("TORVANE_SECURE_STORE_CONFIG", "/etc/torvane/store.json", 1), 0);
    EXPECT_EQ(SecureStoreConfig::DefaultPath(), "/etc/torvane/store.json");
    ::unsetenv("TORVANE_SECURE_STORE_CONFIG");
    EXPECT_NE(SecureStoreConfig::DefaultPath().find("config/secure-store.json"), std::string::npos);
}

}  // namespace
