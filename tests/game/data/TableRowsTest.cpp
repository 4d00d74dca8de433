/*
 * Checks how typed table rows turn stored columns into values: derived numbers, code:count lists,
 * number lists and lookups by grade or experience. A test fetches a table by type through
 * DataTable and compares its rows with literals that mirror the fixture data; the wide-range test
 * supplies its own text instead. Columns are parsed when their accessor is called, so a row with a
 * broken column can still be fetched, and ContentErrorOf captures the failing accessor's message.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "game/data/DataTableLevel.h"
#include "game/data/DataTableMonster.h"
#include "game/data/DataTableSkill.h"
#include "game/data/DataTableStage.h"
#include "game/data/DataTableUpgrade.h"
#include "game/data/DataTableUserLevel.h"
#include "game/data/DataTableWeapon.h"
#include "tests/game/data/DataTableTestSupport.h"

namespace {

using namespace game;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TableRowsTest : public data_test::TableTest {
protected:
    TableRowsTest() : TableTest(data_test::FixtureDir()) {}
};

TEST_F(TableRowsTest, WeaponDerivedColumns) {
    auto* t = DataTable::GetTable<DataTableWeapon>();
    using W = DataTableWeapon::Row;
    // The interval is 60 seconds divided by the rate: 60 / 600 = 0.1 and 60 / 750 = 0.08. A rate
    // of 0 gives infinity, not an error, so callers have to cope with it.
    EXPECT_EQ(t->GetRow<W>(0)->fire_interval(), 0.1f);          // 600 rpm
    EXPECT_EQ(t->GetRow<W>(1)->fire_interval(), 0.08f);         // 750 rpm
    EXPECT_TRUE(std::isinf(t->GetRow<W>(2)->fire_interval()));  // 0 rpm

    struct Case {
        int row;
        bool isSR;
    } cases[] = {{0, false}, {2, true}, {3, false} /* "sr" */, {4, false} /* "SR " */};
    // The type must match exactly: a lower-case spelling or a trailing space makes isSR false.
    for (const Case& c : cases) EXPECT_EQ(t->GetRow<W>(c.row)->isSR(), c.isSR) << t->GetRow<W>(c.row)->type();
}

TEST_F(TableRowsTest, WeaponByRatingAndCodeNames) {
    auto* t = DataTable::GetTable<DataTableWeapon>();
    // Two weapons share the name Kestrel, so the rating picks the row; an unknown rating or a
    // different letter case gives null.
    EXPECT_EQ(t->GetWeaponByRating("Kestrel", 2)->code(), "AR_A02");
    EXPECT_EQ(t->GetWeaponByRating("Kestrel", 1)->code(), "AR_A01");
    EXPECT_EQ(t->GetWeaponByRating("Kestrel", 3), nullptr);
    EXPECT_EQ(t->GetWeaponByRating("kestrel", 1), nullptr);
    EXPECT_EQ(t->GetWeaponByRating("Five", 5)->code(), "5");  // "05" still reads as grade 5

    // Codes are swapped for names in place, and the comma, bar and space between them stay as they
    // were.
    EXPECT_EQ(t->ReplaceCodeToName("AR_A02,SR_A01|AR_A01 X_2"), "Kestrel,Longview|Kestrel NoCost");
    EXPECT_EQ(t->ReplaceCodeToName(""), "");
}

TEST_F(TableRowsTest, StageByGrade) {
    auto* t = DataTable::GetTable<DataTableStage>();
    struct Case {
        // Row 2 answers for 250 as well as for 101, but grade 2 finds nothing: it does not fall
        // back to the row of grade 1.
        int grade;
        int row;  // -1: none
    } cases[] = {{1, 0}, {100, 1}, {101, 2}, {250, 2}, {2, -1}, {0, -1}, {-5, -1}};
    for (const Case& c : cases) {
        const DataTableStage::Row* row = t->GetRowByGrade(c.grade);
        if (c.row < 0) {
            EXPECT_EQ(row, nullptr) << c.grade;
        } else {
            ASSERT_NE(row, nullptr) << c.grade;
            EXPECT_EQ(row->index(), c.row) << c.grade;
        }
    }
    EXPECT_EQ(t->GetRowByGrade(1)->mat_type(), "Color1");
    EXPECT_EQ(t->GetRowByGrade(100)->mat_type(), "");  // absent
    EXPECT_EQ(t->GetRowByGrade(1)->spawn_time(), 5.5f);
}

TEST_F(TableRowsTest, StageMonsterList) {
    auto* t = DataTable::GetTable<DataTableStage>();
    using M = DataTableStage::MonsterInfo;
    auto list = [&](int row) { return t->GetRow<DataTableStage::Row>(row)->monsterArray(); };
    EXPECT_THAT(list(0), ElementsAre(M{"m1", 60}, M{"m2", 40}));
    EXPECT_THAT(list(1), ElementsAre(M{"m1", 60}, M{"m2", 40}));  // "junk" skipped
    EXPECT_TRUE(list(2).empty());                                 // a code alone
    EXPECT_THAT(list(4), ElementsAre(M{"m3", 100}));              // "a:b:c" skipped
    // An entry with the wrong number of parts is skipped, but m1:sixty has both parts and a count
    // that is no number, so the whole list fails.
    EXPECT_THAT(ContentErrorOf([&] { list(3); }),
                AllOf(HasSubstr("row 3"), HasSubstr("\"monsters\""), HasSubstr("m1:sixty")));
    EXPECT_THAT(ContentErrorOf([&] { list(5); }), HasSubstr("\"monsters\": the column is missing"));
    // Its broken count fails alone.
    EXPECT_THAT(ContentErrorOf([&] { t->GetRow<DataTableStage::Row>(3)->max_mon_count(); }),
                HasSubstr("\"max_mon_count\""));
    EXPECT_EQ(t->GetRow<DataTableStage::Row>(3)->spawn_point(), 2);
}

TEST_F(TableRowsTest, ExperienceThresholds) {
    auto* level = DataTable::GetTable<DataTableLevel>();
    auto* user = DataTable::GetTable<DataTableUserLevel>();
    // Rows of exp 0, 100, 300 (levels 1, 2, 3; fuel 10, 12, 15).
    struct Case {
        // A level holds from its own exp up to just below the next row's. For 299 that is level 2,
        // with overflow 299 - 100 = 199 and remain 300 - 299 = 1. Below the first row, or from the
        // last row's 300 upwards, all results are 0.
        int experience, level, overflow, remain, fuel;
    } cases[] = {{-1, 0, 0, 0, 0},     {0, 1, 0, 100, 10}, {99, 1, 99, 1, 10}, {100, 2, 0, 200, 12},
                 {299, 2, 199, 1, 12}, {300, 0, 0, 0, 0},  {5000, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(level->GetLevel(c.experience), c.level) << c.experience;
        EXPECT_EQ(level->GetOverflowedExp(c.experience), c.overflow) << c.experience;
        EXPECT_EQ(level->GetRemainedExp(c.experience), c.remain) << c.experience;
        EXPECT_EQ(user->GetLevel(c.experience), c.level) << c.experience;
        EXPECT_EQ(user->GetOverflowedExp(c.experience), c.overflow) << c.experience;
        EXPECT_EQ(user->GetRemainedExp(c.experience), c.remain) << c.experience;
        EXPECT_EQ(user->GetFuel(c.experience), c.fuel) << c.experience;
        // Starting at -1 shows that a failed call still writes 0 to both outputs.
        int now = -1, max = -1;
        EXPECT_EQ(user->GetDisplayableExp(c.experience, now, max), c.level != 0) << c.experience;
        EXPECT_EQ(now, c.overflow);
        // The maximum is the width of the level's span: for 299 it is 199 + 1 = 200, the distance
        // from 100 to 300.
        EXPECT_EQ(max, c.level ? c.overflow + c.remain : 0);
    }
}

// Rows far apart in exp: the differences wrap like 32-bit arithmetic instead of overflowing.
TEST_F(TableRowsTest, ExperienceThresholdsOverWideRanges) {
    UseText("level",
            "<data-set><record level=\"1\" exp=\"-2147483648\"/>"
            "<record level=\"2\" exp=\"2147483647\"/></data-set>");
    UseText("userlevel",
            "<data-set><record level=\"1\" exp=\"-2147483648\" fuel=\"1\" gold=\"0\"/>"
            "<record level=\"2\" exp=\"2147483647\" fuel=\"2\" gold=\"0\"/></data-set>");
    auto* level = DataTable::GetTable<DataTableLevel>();
    auto* user = DataTable::GetTable<DataTableUserLevel>();
    EXPECT_EQ(level->GetLevel(0), 1);
    EXPECT_EQ(level->GetOverflowedExp(0), INT32_MIN);  // 2^31 wrapped
    EXPECT_EQ(level->GetRemainedExp(-1), INT32_MIN);
    // 2147483646 + 2^31 = 2^32 - 2, which reads as -2 in 32 signed bits.
    EXPECT_EQ(user->GetOverflowedExp(2147483646), -2);
    int now = 0, max = 0;
    EXPECT_TRUE(user->GetDisplayableExp(0, now, max));
    EXPECT_EQ(now, INT32_MIN);
    // The full span is 2^32 - 1 and wraps to -1, yet the call still reports success.
    EXPECT_EQ(max, -1);
}

TEST_F(TableRowsTest, UpgradeAndSkillLists) {
    auto* up = DataTable::GetTable<DataTableUpgrade>();
    using U = DataTableUpgrade::Row;
    const U& hp = *up->GetRow<U>(DataTableUpgrade::HP);
    EXPECT_THAT(hp.ValueArray(), ElementsAre(100, 120, 150));
    EXPECT_THAT(hp.ValueArrayFloat(), ElementsAre(100.0f, 120.0f, 150.0f));
    EXPECT_THAT(hp.CostArray(), ElementsAre(10, 20, 30));

    const U& magnet = *up->GetRow<U>(DataTableUpgrade::MagnetItem);
    // The same column reads as floats but not as ints: 2.5 is refused, not truncated, and the
    // message gives the item's zero-based position.
    EXPECT_THAT(ContentErrorOf([&] { magnet.ValueArray(); }),
                AllOf(HasSubstr("row 1"), HasSubstr("\"value\""), HasSubstr("item 0 \"2.5\"")));
    EXPECT_THAT(magnet.ValueArrayFloat(), ElementsAre(2.5f, 3.0f, 3.75f));
    EXPECT_THAT(ContentErrorOf([&] { magnet.CostArray(); }), HasSubstr("item 2 \"\""));  // trailing ","

    const U& speed = *up->GetRow<U>(DataTableUpgrade::Speed);
    EXPECT_THAT(ContentErrorOf([&] { speed.ValueArrayFloat(); }), HasSubstr("item 2 \"\""));
    EXPECT_THAT(ContentErrorOf([&] { speed.CostArray(); }), HasSubstr("\"cost\": the column is missing"));
    EXPECT_THAT(ContentErrorOf([&] { up->GetRow<U>(DataTableUpgrade::Fist)->CostArray(); }), HasSubstr("1.5"));

    // Every call builds a new array.
    auto first = hp.ValueArray();
    first[0] = 7;
    EXPECT_EQ(hp.ValueArray()[0], 100);

    auto* skill = DataTable::GetTable<DataTableSkill>();
    EXPECT_EQ(skill->MaxIndex(), 4);
    EXPECT_EQ(skill->GetRow<DataTableSkill::Row>("name", "Kick")->cost(), "50");
    EXPECT_THAT(skill->GetRow<DataTableSkill::Row>(DataTableSkill::Rocket)->CostArray(), ElementsAre(100, 200));
}

TEST_F(TableRowsTest, MonsterShieldPointsTruncate) {
    auto* t = DataTable::GetTable<DataTableMonster>();
    using R = DataTableMonster::Row;
    const R& a = *t->GetRow<R>("code", "m1");
    const R& b = *t->GetRow<R>("code", "m2");
    EXPECT_EQ(int(float(a.health()) * a.shield()), 75);
    // The cast drops the fraction, so a product from 49 up to just under 50 gives 49; rounding
    // could give 50.
    EXPECT_EQ(int(float(b.health()) * b.shield()), 49);
    EXPECT_EQ(a.name(), "spiderNear");
    EXPECT_THAT(ContentErrorOf([&] { a.speed(); }), HasSubstr("\"speed\""));
}

}  // namespace
