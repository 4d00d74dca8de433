/*
 * Runs the weapon, stat and skill lists against small content tables written to a temporary
 * directory. The tests save lists or plant damaged text through the secure store, load them
 * through LabLists, and compare with the defaults that the tables give. The later tests go one
 * step further and let UserInfo turn stored grades into values from the upgrade table. SetUp must
 * write the tables and point the engine at them before anything reads a table, and drop what
 * earlier tests loaded.
 */
#include <filesystem>
#include <fstream>

#include "engine/io/ContentPaths.h"
#include "engine/io/PlayerPrefs.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableUpgrade.h"
#include "game/persistence/LabListJson.h"
#include "game/persistence/LabLists.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "tests/support/EngineTest.h"

using game::LabLists;
using game::PrefsKey;
using game::SecurityPlayerPrefs;
using game::WeaponInfo;
using Upgrade = game::LocalDataClass::UpgradeInfo;

namespace {

// Small tables of our own, so the expectations do not follow the shipped balance.
class LabListsTest : public testing_support::EngineTest {
protected:
    // The base set-up comes first, then the codec, then the switch of content directory. Once the
    // switch is made, content lookups go to the temporary directory, which holds just these three
    // tables.
    void SetUp() override {
        EngineTest::SetUp();
        SecurityPlayerPrefs::codec();  // key material from the shipped settings, before the switch
        content = std::make_unique<testing_support::TempDir>();
        std::filesystem::create_directories(content->path() / "DataTable");
        Write("weapon",
              R"(<record code="AR_A01" class="AR" rating="1" cost="0" name="Kestrel" upgrade_code="AR_A02"/>)"
              R"(<record code="AR_A02" class="AR" rating="2" cost="500" name="Kestrel" upgrade_code="none"/>)"
              R"(<record code="SG_A01" class="SG" rating="1" cost="3000" name="Breaker" upgrade_code="none"/>)"
              R"(<record code="Near_Fist" class="Near" rating="1" cost="0" name="Fist" upgrade_code="none"/>)");
        Write("upgrade", R"(<record name="HP" value="100,120,150" cost="1,2,3"/>)"
                         R"(<record name="MagnetItem" value="2,2.5,3" cost="1,2,3"/>)"
                         R"(<record name="Speed" value="1,1.1,1.2" cost="1,2,3"/>)"
                         R"(<record name="Fist" value="1,2,3" cost="1,2,3"/>)");
        Write("skill", R"(<record name="Rocket" cost="1,2"/><record name="Stimpack" cost="1,2"/>)"
                       R"(<record name="Kick" cost="1,2"/>)");
        engine::SetContentDirectory(content->str());
        game::DataTable::Clear();
        game::UserInfo::ResetInstanceForTest();
    }
    // Drops the small tables so that a later test does not find them still loaded.
    void TearDown() override {
        game::DataTable::Clear();
        EngineTest::TearDown();
    }
    void Write(const char* table, const std::string& records) {
        std::ofstream(content->path() / "DataTable" / (std::string(table) + ".xml"))
            << "<?xml version=\"1.0\"?><data-set>" << records << "</data-set>";
    }
    // Asks the plain store under the name the secure layer uses, because a secure read gives a
    // default both for a missing entry and for a damaged one.
    static bool Stored(std::string_view key) {
        return engine::PlayerPrefs::HasKey(SecurityPlayerPrefs::StoredName(key));
    }
    // Held by the fixture, so it is released only after TearDown has run.
    std::unique_ptr<testing_support::TempDir> content;
};

// The rating 1 rows in table order. AR_A02, the upgrade of AR_A01, gets no entry of its own, and
// the two weapons that cost 0 are owned from the start.
const std::vector<WeaponInfo> kDefaultWeapons = {{"AR_A01", true}, {"SG_A01", false}, {"Near_Fist", true}};
const std::vector<Upgrade> kDefaultStats = {{"HP", 1}, {"MagnetItem", 1}, {"Speed", 1}, {"Fist", 1}};
const std::vector<Upgrade> kDefaultSkills = {{"Rocket", 1}, {"Stimpack", 1}, {"Kick", 1}};

TEST_F(LabListsTest, AbsentListsGiveDefaults) {
    EXPECT_EQ(LabLists::LoadWeaponList(), kDefaultWeapons);
    EXPECT_EQ(LabLists::LoadUpgradeList(), kDefaultStats);
    EXPECT_EQ(LabLists::LoadSkillList(), kDefaultSkills);
}

TEST_F(LabListsTest, StoredListsRoundTripAsTheyStand) {
    // Saved before "Near_Fist" joined the table: the old length is kept.
    const std::vector<WeaponInfo> weapons = {{"AR_A02", true}, {"SG_A01", true}};
    // Fist 20 and Rocket 4 lie beyond the value counts of the small tables. They still come back
    // unchanged, because loading does not check grades against the tables.
    const std::vector<Upgrade> stats = {{"HP", 3}, {"MagnetItem", 2}, {"Speed", 1}, {"Fist", 20}};
    const std::vector<Upgrade> skills = {{"Rocket", 4}, {"Stimpack", 1}, {"Kick", 2}};
    LabLists::SaveWeaponList(weapons);
    LabLists::SaveUpgradeList(stats);
    LabLists::SaveSkillList(skills);
    EXPECT_EQ(SecurityPlayerPrefs::GetString(PrefsKey::WeaponInfo), game::LabListJson::ToJson(weapons));
    EXPECT_EQ(LabLists::LoadWeaponList(), weapons);
    EXPECT_EQ(LabLists::LoadUpgradeList(), stats);
    EXPECT_EQ(LabLists::LoadSkillList(), skills);
}

TEST_F(LabListsTest, BrokenListsAreDeletedAndRebuilt) {
    // The deleted flag tells whether loading also removes the stored text. Both outcomes return
    // the defaults, so the return value alone would not show the difference.
    const struct {
        std::string_view key;
        const char* text;
        bool deleted;
    } cases[] = {
        {PrefsKey::WeaponInfo, "[{\"code\":\"AR_A01\"", true},
        {PrefsKey::WeaponInfo, "[{\"name\":\"AR_A01\"}]", false},  // no "code": ignored, kept
        {PrefsKey::UpgradeInfo, "[{\"Name\":\"HP\",\"Grade\":\"x\"}]", true},
        {PrefsKey::UpgradeInfo, "[{\"Name\":\"HP\",\"Grade\":2}]", true},  // too short to address
        {PrefsKey::SkillInfo, "nonsense", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SecurityPlayerPrefs::SetString(c.key, c.text);
        if (c.key == PrefsKey::WeaponInfo) {
            EXPECT_EQ(LabLists::LoadWeaponList(), kDefaultWeapons);
        } else if (c.key == PrefsKey::UpgradeInfo) {
            EXPECT_EQ(LabLists::LoadUpgradeList(), kDefaultStats);
        } else {
            EXPECT_EQ(LabLists::LoadSkillList(), kDefaultSkills);
        }
        // Must come after the load, since loading is what removes the entry.
        EXPECT_EQ(Stored(c.key), !c.deleted);
    }
}

TEST_F(LabListsTest, SettingUpgradeReadsTheUpgradeTable) {
    // Grade g picks value g of the row: HP 3 gives 150, MagnetItem 2 gives 2.5 and Speed 2 gives
    // 1.1. Fist damage follows from the grade itself, 100 + 4 * 10 = 140 at grade 5, although its
    // row has only three values.
    LabLists::SaveUpgradeList(std::vector<Upgrade>{{"HP", 3}, {"MagnetItem", 2}, {"Speed", 2}, {"Fist", 5}});
    auto& user = game::UserInfo::instance();
    user.SettingUpgrade();
    EXPECT_EQ(user.upgradeHP, 150);
    EXPECT_EQ(user.upgradeMagnetItem, 2.5f);
    EXPECT_EQ(user.upgradeSpeed, 1.1f);
    EXPECT_EQ(user.fistDamage(), 140);

    // A list that does not parse puts the stats back to grade 1, replacing the values set above,
    // and its entry is removed.
    SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, "{corrupt");
    user.SettingUpgrade();
    EXPECT_EQ(user.upgradeHP, 100);
    EXPECT_EQ(user.upgradeMagnetItem, 2.0f);
    EXPECT_EQ(user.upgradeFist, 1);
    EXPECT_FALSE(Stored(PrefsKey::UpgradeInfo));
}

TEST_F(LabListsTest, UpgradeTableWithoutEveryStatRowIsBrokenContent) {
    // Only HP remains, so the rows for MagnetItem, Speed and Fist are missing. This must throw and
    // not fall back to defaults as a damaged save does.
    Write("upgrade", R"(<record name="HP" value="100" cost="1"/>)");
    // Forget anything already loaded, so that the call below meets the rewritten table.
    game::DataTable::Clear();
    engine::Resources::Clear();
    EXPECT_THROW(game::UserInfo::instance().SettingUpgrade(), engine::ContentError);
}

}  // namespace
