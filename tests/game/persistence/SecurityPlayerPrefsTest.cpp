/*
 * Exercises the encrypted key-value layer that sits on top of the plain PlayerPrefs store. Values
 * go in as text, are sealed, and are stored as strings under a derived name; reading reverses this
 * and falls back to the caller's default when a step fails. Fixture files made by separate tools
 * pin the derived keys and the stored form, so a change that only agrees with itself is still
 * caught. The raw helpers go around the layer to plant or inspect stored text. The last tests
 * cover what reaches the disk, where a reload drops whatever was not saved.
 */
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "game/persistence/SecureCodec.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "tests/game/persistence/SecureFixture.h"
#include "tests/support/EngineTest.h"

using game::SecureCodec;
using game::SecurityPlayerPrefs;
using persistence_test::Fixture;

namespace {

// Two lowercase digits per byte, high half first, to match the fixture files: byte 175 becomes
// "af".
std::string Hex(std::span<const uint8_t> bytes) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        s += d[b >> 4];
        s += d[b & 15];
    }
    return s;
}

class SecurityPlayerPrefsTest : public testing_support::EngineTest {
protected:
    // Puts raw text where the secure key `key` lives.
    static void StoreRaw(std::string_view key, std::string_view text) {
        // Only the name is derived here. The text goes in unsealed, which is how the tests plant
        // damaged values.
        engine::PlayerPrefs::SetString(SecurityPlayerPrefs::StoredName(key), text);
    }
    // Gives the sealed text as stored, without opening it.
    static std::string RawOf(std::string_view key) {
        return engine::PlayerPrefs::GetString(SecurityPlayerPrefs::StoredName(key));
    }
};

// If these values change, entries already saved can no longer be found or opened, so the fixtures
// must not simply be regenerated to make this pass.
TEST_F(SecurityPlayerPrefsTest, DerivedStateMatchesIndependentTools) {
    const SecureCodec& c = SecurityPlayerPrefs::codec();
    EXPECT_EQ(c.saltForKey(), Fixture("salt_for_key.txt"));
    EXPECT_EQ(c.saltForKey().size(), 24u);
    EXPECT_EQ(Hex(c.keys()), Fixture("keys.hex"));
    EXPECT_EQ(Hex(c.iv()), Fixture("iv.hex"));
}

TEST_F(SecurityPlayerPrefsTest, StoredFormMatchesIndependentTools) {
    SecurityPlayerPrefs::SetInt("LastOpenStage", 7);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastOpenStage"));
    // With exactly one entry in the store, At(0) below can only be the one just written.
    ASSERT_EQ(engine::PlayerPrefs::Count(), 1u);
    auto e = engine::PlayerPrefs::At(0);
    EXPECT_EQ(e.key, Fixture("last_open_stage.name"));
    // An int is stored as a string entry too, because what is kept is its sealed text.
    EXPECT_EQ(e.kind, 's');
    EXPECT_EQ(e.s, Fixture("last_open_stage_7.value"));

    const std::string list = R"([{"code":"AR_A01","isHave":true},{"code":"SG_A01","isHave":false}])";
    SecurityPlayerPrefs::SetString("WeaponInfo", list);
    EXPECT_EQ(RawOf("WeaponInfo"), Fixture("weapon_list.value"));

    // And the other way: text sealed by the tools reads back.
    StoreRaw("Other", Fixture("weapon_list.value"));
    EXPECT_EQ(SecurityPlayerPrefs::GetString("Other"), list);
}

TEST_F(SecurityPlayerPrefsTest, MakeHashIsLowerHexMd5OfUtf8) {
    EXPECT_EQ(SecurityPlayerPrefs::MakeHash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SecurityPlayerPrefs::MakeHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Two characters but six UTF-8 bytes, so hashing characters in place of bytes would give
    // another result.
    EXPECT_EQ(SecurityPlayerPrefs::MakeHash("골드"), "91632542f1b75e9ccc0373c2fed96c13");
}

TEST_F(SecurityPlayerPrefsTest, TypedValuesRoundTrip) {
    SecurityPlayerPrefs::SetInt("i", -42);
    // Beyond 32 bits, so a cut to int on the way in or out would show.
    SecurityPlayerPrefs::SetLong("l", -9000000000LL);
    SecurityPlayerPrefs::SetFloat("f", 0.2f);
    SecurityPlayerPrefs::SetString("s", "골드 1,000");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("i", 0), -42);
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("l", 0), -9000000000LL);
    EXPECT_EQ(SecurityPlayerPrefs::GetFloat("f", 0), 0.2f);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("s"), "골드 1,000");
    // Values are kept as their text.
    EXPECT_EQ(SecurityPlayerPrefs::GetString("i"), "-42");
    // The short text is enough here: "0.2" parses back to the very same float as 0.2f.
    EXPECT_EQ(SecurityPlayerPrefs::GetString("f"), "0.2");
}

TEST_F(SecurityPlayerPrefsTest, FloatTextHasSevenSignificantDigits) {
    // Large values switch to an exponent of at least two digits. A float near 123456789 is rounded
    // to seven digits, so its text stands for 123456800.
    const std::pair<float, const char*> cases[] = {
        {0.2f, "0.2"},        {1.0f, "1"},         {-1.5f, "-1.5"},           {123456789.0f, "1.234568E+08"},
        {1.5e10f, "1.5E+10"}, {0.0001f, "0.0001"}, {3.14159265f, "3.141593"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(SecurityPlayerPrefs::FloatText(v), text) << v;
}

TEST_F(SecurityPlayerPrefsTest, AbsentAndEmptyReadAsDefault) {
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("never", 3), 3);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("never"), "");
    SecurityPlayerPrefs::SetString("blank", "");
    // An empty string that was really stored reads like a missing one, so callers cannot tell the
    // two apart.
    EXPECT_EQ(SecurityPlayerPrefs::GetString("blank", "fallback"), "fallback");
    StoreRaw("emptyText", "");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("emptyText", 9), 9);
}

TEST_F(SecurityPlayerPrefsTest, LongBeyondIntRange) {
    SecurityPlayerPrefs::SetLong("EXP", 5000000000LL);
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("EXP", 0), 5000000000LL);
    // The int reader gives the default when the number does not fit, not its low 32 bits, which
    // would be 705032704.
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("EXP", -1), -1);
}

TEST_F(SecurityPlayerPrefsTest, TextThatIsNotTheTypeReadsAsDefault) {
    // The whole text must be a number. A reader that stopped at the first bad character would give
    // 12 for "12abc" and 1 for "1.5", where the default of -7 is expected.
    for (const char* text : {"12abc", " 12", "1.5", "", "--1", "0x10"}) {
        SecurityPlayerPrefs::SetString("k", text);
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("k", -7), -7) << text;
    }
    SecurityPlayerPrefs::SetString("k", "2.5abc");
    EXPECT_EQ(SecurityPlayerPrefs::GetFloat("k", -1.0f), -1.0f);
    // The exponent form has to be readable, since FloatText writes it for large values.
    SecurityPlayerPrefs::SetString("k", "1.5E+10");
    EXPECT_EQ(SecurityPlayerPrefs::GetFloat("k", -1.0f), 1.5e10f);
}

// Sealing uses no random part, which is also what lets the fixtures be compared byte for byte.
// Only the stored names tell the two entries apart.
TEST_F(SecurityPlayerPrefsTest, EqualValuesSealToEqualText) {
    SecurityPlayerPrefs::SetInt("a", 500);
    SecurityPlayerPrefs::SetInt("b", 500);
    EXPECT_EQ(RawOf("a"), RawOf("b"));
    EXPECT_NE(SecurityPlayerPrefs::StoredName("a"), SecurityPlayerPrefs::StoredName("b"));
}

TEST_F(SecurityPlayerPrefsTest, DamagedStoredTextReadsAsDefault) {
    SecurityPlayerPrefs::SetInt("LastOpenStage", 7);
    // Three blocks are 48 bytes, which is 64 Base64 characters without padding. The edits below
    // rely on that size.
    const std::string good = RawOf("LastOpenStage");
    std::string edited = good;
    edited.replace(edited.size() - 32, 32, good.substr(0, 32));  // its last 32 characters changed
    std::string flipped = good;
    // Choosing between two letters guarantees that the character really changes.
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    const std::vector<uint8_t> cipher = *SecureCodec::Base64Decode(good);  // three blocks
    auto encode = [](std::span<const uint8_t> b) { return SecureCodec::Base64Encode(b); };
    // One block that decrypts to sixteen 'x': no valid padding.
    const std::vector<uint8_t> xs(16, uint8_t('x'));
    // Only the first 16 bytes of this result are stored below, so any padding that follows them is
    // gone. The last plain byte is then 'x', or 120, more than a 16-byte block could be padded by.
    const std::vector<uint8_t> xsCipher = SecurityPlayerPrefs::Encrypt(std::span<const uint8_t>(xs));

    // Truncating to 32 bytes leaves two whole blocks without the final padding, while dropping
    // four characters leaves 45 bytes, which is no whole number of blocks. Where undecryptable is
    // false, Decrypt may still return something, so only the refusal by OpenStored is checked.
    const struct {
        const char* what;
        std::string text;
        bool undecryptable;  // Decrypt gives nothing at all
    } cases[] = {
        {"last characters edited", edited, false},
        {"one character flipped", flipped, false},
        {"truncated to whole blocks", encode(std::span(cipher).first(32)), true},
        {"truncated mid-block", good.substr(0, good.size() - 4), true},
        {"sealed under another key", Fixture("foreign_key_7.value"), false},
        {"not Base64", "not base64!", true},
        {"Base64 with white space", good.substr(0, 20) + " " + good.substr(20), true},
        {"padding in the middle", "AB==" + good, true},
        {"wrong cipher padding", encode(std::span(xsCipher).first(16)), true},
    };
    for (const auto& c : cases) {
        StoreRaw("LastOpenStage", c.text);
        // The stored number was 7 and the default is 1, so a damaged text that still opened would
        // show.
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("LastOpenStage", 1), 1) << c.what;
        EXPECT_FALSE(SecurityPlayerPrefs::OpenStored(c.text).has_value()) << c.what;
        if (c.undecryptable) {
            EXPECT_EQ(SecurityPlayerPrefs::Decrypt(std::string_view(c.text)), "") << c.what;
        }
    }
}

TEST_F(SecurityPlayerPrefsTest, EncryptDecryptText) {
    const std::string plain = "hello, lab";
    std::string sealed = SecurityPlayerPrefs::Encrypt(std::string_view(plain));
    // The 10 bytes are padded to 16, and 16 bytes take 24 Base64 characters.
    EXPECT_EQ(sealed.size(), 24u);  // one block
    EXPECT_EQ(SecurityPlayerPrefs::Decrypt(std::string_view(sealed)), plain);
}

TEST_F(SecurityPlayerPrefsTest, Base64IsCanonical) {
    const std::pair<const char*, const char*> ok[] = {{"", ""}, {"Zg==", "f"}, {"Zm8=", "fo"}, {"Zm9v", "foo"}};
    for (auto [text, bytes] : ok) {
        auto d = SecureCodec::Base64Decode(text);
        ASSERT_TRUE(d) << text;
        EXPECT_EQ(std::string(d->begin(), d->end()), bytes);
        EXPECT_EQ(SecureCodec::Base64Encode(*d), text);
    }
    // Refused are missing or misplaced padding, two encoded texts joined together, a line break,
    // and the '-' of the URL alphabet.
    for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zg==Zg==", "Zm9v\n", "Zm-v"})
        EXPECT_FALSE(SecureCodec::Base64Decode(bad)) << bad;
}

TEST_F(SecurityPlayerPrefsTest, DeleteKeyAndDeleteAll) {
    SecurityPlayerPrefs::SetInt("VornStone", 10);
    engine::PlayerPrefs::SetFloat("AimAssist", 1.0f);
    SecurityPlayerPrefs::DeleteKey("VornStone");
    // Deleting a key that was never written must do no harm.
    SecurityPlayerPrefs::DeleteKey("NeverWritten");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("VornStone", -1), -1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("AimAssist"));
    SecurityPlayerPrefs::SetInt("VornStone", 10);
    // This empties the whole store, so the plain AimAssist entry goes as well, unlike with
    // DeleteKey.
    SecurityPlayerPrefs::DeleteAll();
    EXPECT_EQ(engine::PlayerPrefs::Count(), 0u);
}

TEST_F(SecurityPlayerPrefsTest, SavedEntriesSurviveReload) {
    SecurityPlayerPrefs::SetLong("EXP", 123456789012LL);
    ASSERT_TRUE(SecurityPlayerPrefs::Save());
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("EXP", 0), 123456789012LL);
}

// A batch holds back every save asked for inside it and saves once as the outermost one closes;
// one left by an exception saves nothing, and one that was asked for no save writes nothing.
TEST_F(SecurityPlayerPrefsTest, BatchSavesOnceWhenTheOutermostCloses) {
    // Reloads before reading, so a value that was only in memory is lost. The lambda therefore
    // changes the store as well as reporting on it.
    const auto onDisk = [] {
        engine::PlayerPrefs::Reload();
        return SecurityPlayerPrefs::GetInt("Batched", -1);
    };
    SecurityPlayerPrefs::SetInt("Batched", 1);
    ASSERT_TRUE(SecurityPlayerPrefs::Save());
    {
        SecurityPlayerPrefs::Batch outer;
        SecurityPlayerPrefs::SetInt("Batched", 2);
        // Any write before the outermost batch closes would now fail, and say so.
        engine::PlayerPrefs::FailForTest(engine::PlayerPrefs::Step::Write, EIO);
        testing::internal::CaptureStderr();
        // Inside a batch the result says only that the save was noted, not that anything was
        // written.
        EXPECT_TRUE(SecurityPlayerPrefs::Save());
        {
            SecurityPlayerPrefs::Batch inner;
            SecurityPlayerPrefs::SetInt("Other", 5);
            EXPECT_TRUE(SecurityPlayerPrefs::Save());
        }
        // The inner batch has closed by now. Had it written, the planted error would have been
        // reported here.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // The error must be lifted before the outer batch goes out of scope, because the real
        // write happens then.
        engine::PlayerPrefs::FailForTest(engine::PlayerPrefs::Step::Write, 0);
    }
    EXPECT_EQ(onDisk(), 2);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("Other"), 5);

    try {
        // A save is requested, but the scope is left by the exception. The 3 stays in memory only
        // until onDisk reloads, and the disk still holds 2.
        SecurityPlayerPrefs::Batch cut;
        SecurityPlayerPrefs::SetInt("Batched", 3);
        SecurityPlayerPrefs::Save();
        throw std::runtime_error("half made");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(onDisk(), 2);

    {
        // No save is requested in this scope, so closing it writes nothing and the 4 is lost on
        // the reload.
        SecurityPlayerPrefs::Batch idle;
        SecurityPlayerPrefs::SetInt("Batched", 4);
    }
    EXPECT_EQ(onDisk(), 2);
    // Outside a batch a save goes out at once.
    SecurityPlayerPrefs::SetInt("Batched", 5);
    EXPECT_TRUE(SecurityPlayerPrefs::Save());
    EXPECT_EQ(onDisk(), 5);
}

}  // namespace
