/*
 * Fills the preference store with the sorts of entry that the dump tells apart and then parses the
 * JSON it returns. Entries that open are listed under "secure" by their readable names, and
 * unencrypted settings under "plain". A known entry that does not open goes under "tampered", and
 * a stored name that matches no known key under "unknown". The second test shows that a dump from
 * a read-only store leaves a damaged file as it is.
 */
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/io/PlayerPrefs.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecureStoreDump.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "tests/support/EngineTest.h"

using game::PrefsKey;
using game::SecurityPlayerPrefs;

namespace {

class SecureStoreDumpTest : public testing_support::EngineTest {};

TEST_F(SecureStoreDumpTest, NamesDecryptsAndFlagsEntries) {
    SecurityPlayerPrefs::SetLong(PrefsKey::EXP, 1500);
    SecurityPlayerPrefs::SetString(PrefsKey::WeaponInfo, R"([{"code":"AR_A01","isHave":true}])");
    // Keys of this kind contain a weapon's name, so the dump can recognise them only for the
    // weapons passed to it, here Vector but not Ghost.
    SecurityPlayerPrefs::SetString(PrefsKey::WeaponUpgradeTime("Vector"), "2026-12-24 10:00:00");
    SecurityPlayerPrefs::SetString(PrefsKey::WeaponUpgradeTime("Ghost"), "2026-12-24 11:00:00");
    SecurityPlayerPrefs::SetInt("SomeoneElsesKey", 1);
    SecurityPlayerPrefs::SetInt(PrefsKey::VornStone, 10);
    // Replaces the sealed value under the same stored name. The entry is still recognised as
    // VornStone but does not open, so it counts as tampered and not as unknown.
    engine::PlayerPrefs::SetString(SecurityPlayerPrefs::StoredName(PrefsKey::VornStone), "AAAAAAAAAAAAAAAAAAAAAA==");
    engine::PlayerPrefs::SetFloat(PrefsKey::AimAssist, 0.5f);
    engine::PlayerPrefs::SetInt(PrefsKey::ControlUI, 2);
    engine::PlayerPrefs::SetString(PrefsKey::Language, "Korean");
    const std::vector<std::string> weapons = {"Vector"};

    auto dump = nlohmann::json::parse(game::SecureStoreDump::ToJson(weapons));
    EXPECT_EQ(dump["plain"], nlohmann::json::parse(R"({"AimAssist":0.5,"ControlUI":2,"Language":"Korean"})"));
    EXPECT_EQ(dump["secure"]["EXP"], "1500");
    EXPECT_EQ(dump["secure"]["WeaponInfo"], R"([{"code":"AR_A01","isHave":true}])");
    EXPECT_EQ(dump["secure"]["UpgradeRemainingTime_Vector"], "2026-12-24 10:00:00");
    // EXP, WeaponInfo and the time for Vector; the tampered entry must not appear here as well.
    EXPECT_EQ(dump["secure"].size(), 3u);
    EXPECT_EQ(dump["tampered"], nlohmann::json::array({"VornStone"}));
    // Not a weapon it was told about, and not a key of the game's.
    const auto unknown = nlohmann::json::array({SecurityPlayerPrefs::StoredName("SomeoneElsesKey"),
                                                SecurityPlayerPrefs::StoredName("UpgradeRemainingTime_Ghost")});
    ASSERT_EQ(dump["unknown"].size(), 2u);
    // The order of the unknown entries is not part of the contract, so both orders pass.
    EXPECT_TRUE(dump["unknown"] == unknown || dump["unknown"] == nlohmann::json::array({unknown[1], unknown[0]}));
}

TEST_F(SecureStoreDumpTest, ReadOnlyStoreLeavesADamagedFileAlone) {
    engine::PlayerPrefs::SetInt("x", 1);
    // A good file has to be on disk first, so that the text appended next damages something real.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    const std::string file = engine::PlayerPrefs::FilePath();
    { std::ofstream(file, std::ios::app) << "garbage"; }
    // This has to come before the reload, because the reload is what meets the damage. The checks
    // below make sure that the file was not set aside under the name ".damaged".
    engine::PlayerPrefs::SetReadOnly(true);
    engine::PlayerPrefs::Reload();
    const std::string dump = game::SecureStoreDump::ToJson({});
    EXPECT_FALSE(engine::PlayerPrefs::Save());
    // The flag outlives the test unless it is lifted, and would then make later saves fail.
    engine::PlayerPrefs::SetReadOnly(false);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
    EXPECT_EQ(nlohmann::json::parse(dump)["plain"].size(), 0u);
}

}  // namespace
