/*
 * Checks the shipped tables twice over: as they stand, and with damage done on purpose. As they
 * stand they must pass DataTableCheck::Run, hold the weapons and monsters looked up here by name,
 * and link weapons into chains of 20 grades. The later tests serve damaged text through UseText
 * and look for the matching fault in the result. Several of them search for literal excerpts of
 * the shipped files, so an edit to a table can require an edit here too.
 */
#include <algorithm>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "engine/io/Resources.h"
#include "game/data/DataTableCheck.h"
#include "game/data/DataTableExp.h"
#include "game/data/DataTableLevel.h"
#include "game/data/DataTableMonster.h"
#include "game/data/DataTableSkill.h"
#include "game/data/DataTableStage.h"
#include "game/data/DataTableUpgrade.h"
#include "game/data/DataTableWeapon.h"
#include "game/data/DataTableWeaponScope.h"
#include "tests/game/data/DataTableTestSupport.h"

namespace {

using namespace game;
using ::testing::HasSubstr;

// The tables the game ships, read as the game reads them.
class ShippedTablesTest : public data_test::TableTest {
protected:
    ShippedTablesTest() : TableTest(testing_support::SourceContentDir()) {}

    // Reads through Resources, so it must come before UseText for the same file or after
    // Resources::Clear; otherwise it returns the replaced text. A missing file gives empty text.
    static std::string ShippedText(const std::string& file) {
        auto t = engine::Resources::Load<engine::TextAsset>("DataTable/" + file);
        return t ? t->text : std::string();
    }
};

TEST_F(ShippedTablesTest, PassTheContentCheck) {
    const DataTableCheck::Result r = DataTableCheck::Run();
    EXPECT_TRUE(r.ok()) << ::testing::PrintToString(r.faults);
    // A table that fails to load is left out of r.tables, so equal sizes mean that every class was
    // loaded.
    EXPECT_EQ(r.tables.size(), DataTable::TableClassNames().size());
    int rows = 0;
    for (std::string_view name : DataTable::TableClassNames()) rows += DataTable::GetTable(name)->GetCount();
    // The rows are counted here from the tables themselves, which keeps the check from vouching
    // for its own total.
    EXPECT_EQ(r.totalRows(), rows);
}

TEST_F(ShippedTablesTest, FixedRowsTheGameNamesExist) {
    auto* weapons = DataTable::GetTable<DataTableWeapon>();
    using W = DataTableWeapon::Row;
    const W* first = weapons->GetRow<W>(0);
    EXPECT_EQ(first->code(), "AR_A01");  // unknown codes fall back to the first row
    EXPECT_EQ(first->cost(), 0);
    for (auto [code, cls] : {std::pair{"Near_Fist", "Near"}, std::pair{"AC_001", "Rocket"}}) {
        const W* row = weapons->GetRow<W>("code", code);
        ASSERT_NE(row, nullptr) << code;
        EXPECT_EQ(row->type(), cls);
        EXPECT_EQ(row->rating(), 0);    // off the lab's list
        EXPECT_LT(row->magazine(), 0);  // never runs dry
    }

    auto* monsters = DataTable::GetTable<DataTableMonster>();
    // Sets drop duplicates, so nine entries in each at the end mean that no two of the nine
    // monsters share a prefab or a folder.
    std::set<std::string> prefabs, folders;
    for (const char* name :
         {"spiderNear", "spiderBlow", "Wolf", "Bird", "Soldier", "Spear_Soldier", "Wolfman", "MinoOld", "MinoOldFar"}) {
        auto rows = monsters->GetRows<DataTableMonster::Row>("name", name);
        ASSERT_EQ(rows.size(), 1u) << name;
        prefabs.insert(rows[0]->prefab());
        folders.insert(rows[0]->assetbundle());
    }
    EXPECT_EQ(prefabs.size(), 9u);
    EXPECT_EQ(folders.size(), 9u);
}

// Every purchasable family: 20 grades whose prices and main stats rise along the chain.
TEST_F(ShippedTablesTest, WeaponFamiliesGrowAlongTheirChains) {
    auto* weapons = DataTable::GetTable<DataTableWeapon>();
    using W = DataTableWeapon::Row;
    std::set<std::string> classes;
    int families = 0;
    for (const W& start : weapons->GetRows<W>()) {
        // Rating 1 marks the start of a chain. Higher grades are reached by following
        // upgrade_code, and rows with rating 0 belong to no family.
        if (start.rating() != 1) continue;
        ++families;
        classes.insert(start.type());
        const W* row = &start;
        int grades = 1;
        while (row->upgrade_code() != "none") {
            const W* next = weapons->GetRow<W>("code", row->upgrade_code());
            // A code that leads nowhere ends the test here, before the null row is used.
            ASSERT_NE(next, nullptr);
            // Damage must rise at every step, the magazine may stay the same, and the accuracy
            // figure may fall or stay but not rise.
            EXPECT_GT(next->damage(), row->damage()) << next->code();
            EXPECT_GE(next->magazine(), row->magazine()) << next->code();
            EXPECT_LE(next->accuracy(), row->accuracy()) << next->code();
            // While grades is still 1, next is the second grade. That step is exempt, so the price
            // of the first grade is not compared with the second; from there on each price must be
            // higher than the last.
            if (grades > 1) {
                EXPECT_GT(next->cost(), row->cost()) << next->code();
            }
            row = next;
            ++grades;
        }
        // The count starts at 1 for the first weapon, so 19 links make 20 grades.
        EXPECT_EQ(grades, 20) << start.name();
    }
    EXPECT_GE(families, 6);
    // An exact match: a family of a new class fails here until the class is added to the set.
    EXPECT_EQ(classes, (std::set<std::string>{"AR", "SG", "SMG", "SR"}));
    // Goes over every row, not just the chain starts, so each higher grade of a sniper is checked
    // as well.
    for (const W& w : weapons->GetRows<W>())
        if (w.isSR()) {
            EXPECT_EQ(w.zoom(), 2) << w.code();
        }
}

// Each case breaks one shipped table in one place; the check must name what broke.
TEST_F(ShippedTablesTest, ContentCheckFindsBrokenRows) {
    // Some damage is indirect. Linking grade 4 to AR_A07 skips two grades, renaming level 100 to
    // 1000 leaves a gap at 100, and cutting the last price leaves 19 of 20 items. The weights
    // 2147483647 and 1 must be reported as 2147483648, which a 32-bit sum could not hold.
    struct Case {
        const char* file;
        // Only the first occurrence is replaced, so the excerpt must be long enough for that to be
        // the intended row. For rpm="600" it is row 0, as the expected fault says.
        const char* from;
        const char* to;
        const char* fault;
    } cases[] = {
        {"weapon", "upgrade_code=\"AR_A05\"", "upgrade_code=\"AR_A07\"", "grade 7 follows grade 4 of \"AR_A01\""},
        {"weapon", "upgrade_code=\"none\"", "upgrade_code=\"None\"", "\"None\" is neither \"none\" nor"},
        {"weapon", "rpm=\"600\"", "rpm=\"6OO\"", "weapon.xml: row 0 (line 4), column \"rpm\": \"6OO\""},
        {"weapon", "code=\"Near_Fist\"", "code=\"Near_Fists\"", "the weapon \"Near_Fist\" is missing"},
        {"weapon", "<record code=\"AR_A02\"", "<record code=\"AR_A01\"",
         "weapon.xml: duplicate key code \"AR_A01\" in row 0 (line 4) and row 1 (line 5)"},
        {"stage", "grade=\"8\"", "grade=\"7\"",
         "stage.xml: duplicate key grade \"7\" in row 6 (line 10) and row 7 (line 11)"},
        {"weapon", "code=\"AR_A05\" class=\"AR\" rating=\"5\" cost=\"3500\" name=\"Kestrel\"",
         "code=\"AR_A05\" class=\"AR\" rating=\"5\" cost=\"3500\" name=\"Wasp\"",
         "grade 5 of \"Wasp\" is found as \"AR_A05\", not \"SMG_A05\" of its chain"},
        {"weapon", "accuracy=\"24\"", "accuracy=\"0\"", "row 0 (line 4), column \"accuracy\": must be above 0"},
        {"weapon", "penet=\"2\"", "penet=\"0\"", "row 0 (line 4), column \"penet\": must be above 0"},
        {"weaponscope", "fov=\"45\"", "fov=\"0\"", "weaponscope.xml: row 0 (line 4), column \"fov\": must be above 0"},
        {"weaponscope", "name=\"Longview\"", "name=\"LongView\"", "\"Longview\" has no scope row"},
        {"stage", "monsters=\"spiderNear:100\"", "monsters=\"spiderNear:90\"", "add up to 90, not 100"},
        {"stage", "Wolf:10\"", "Wolf2:10\"", "\"Wolf2\" is not a monster code"},
        {"stage", "monsters=\"spiderNear:100\"", "monsters=\"spiderNear:100,Wolf\"", "not code:probability"},
        {"stage", "monsters=\"spiderNear:100\"", "monsters=\"spiderNear:2147483647,Wolf:1\"",
         "add up to 2147483648, not 100"},
        {"stage", "grade=\"57\"", "grade=\"157\"", "stage.xml: no row for stage 57"},
        {"stage", "time=\"60\"", "time=\"0\"", "stage.xml: row 0 (line 4), column \"time\": must be above 0"},
        {"level", "level=\"100\"", "level=\"1000\"", "level.xml: no row with level 100"},
        {"exp", "grade=\"101\"", "grade=\"102\"", "exp.xml: no row with grade 101"},
        {"upgrade", ",65600\"", "\"", "row 0 (line 4), column \"cost\": 19 items, the lab needs 20"},
        {"upgrade", "value=\"2,", "value=\"2,,", "column \"value\": item 1 \"\" is not a number"},
        {"skill", "name=\"Stimpack\"", "name=\"Stim\"", "\"Stim\" stands where \"Stimpack\" belongs"},
        {"userlevel", "exp=\"500\"", "exp=\"0\"", "column \"exp\": 0 does not rise above 0"},
    };
    for (const Case& c : cases) {
        // Both caches have to go. Resources would still serve the text damaged by the previous
        // case, and DataTable would still hold the tables parsed from it.
        engine::Resources::Clear();
        DataTable::Clear();
        std::string text = ShippedText(c.file);
        size_t at = text.find(c.from);
        // Fails when the shipped file no longer contains the excerpt. Without it, replace would be
        // called with npos and throw.
        ASSERT_NE(at, std::string::npos) << c.file << ": " << c.from;
        text.replace(at, std::string_view(c.from).size(), c.to);
        UseText(c.file, text);

        const DataTableCheck::Result r = DataTableCheck::Run();
        EXPECT_FALSE(r.ok()) << c.fault;
        // Other faults may stand beside the expected one, because a single change can break more
        // than one rule.
        EXPECT_THAT(r.faults, ::testing::Contains(HasSubstr(c.fault))) << ::testing::PrintToString(r.faults);
    }
}

// A broken cell is read by the load and by every check after it; it is one fault.
TEST_F(ShippedTablesTest, ContentCheckNamesEachFaultOnce) {
    std::string text = ShippedText("stage");
    // 9 is the length of grade="3" with its quotes. The closing quote keeps the search from
    // stopping at grade 30.
    text.replace(text.find("grade=\"3\""), 9, "grade=\"3x\"");
    UseText("stage", text);
    const DataTableCheck::Result r = DataTableCheck::Run();
    // Counts the matches because Contains would also be satisfied by the same fault listed twice.
    EXPECT_EQ(std::count_if(r.faults.begin(), r.faults.end(),
                            [](const std::string& f) { return f.find("column \"grade\": \"3x\"") != std::string::npos; }),
              1)
        << ::testing::PrintToString(r.faults);
}

TEST_F(ShippedTablesTest, ContentCheckReportsATableThatDoesNotLoad) {
    // The record is never closed, so the table fails as a whole and not in one cell.
    UseText("monster", "<data-set><record code=\"x\"></data-set>");
    const DataTableCheck::Result r = DataTableCheck::Run();
    // Exactly one table is absent: the check records the failed load as a fault and carries on
    // with the others instead of throwing.
    EXPECT_EQ(r.tables.size(), DataTable::TableClassNames().size() - 1);
    EXPECT_THAT(r.faults, ::testing::Contains(HasSubstr("DataTable/monster.xml: not well-formed XML")));
}

}  // namespace
