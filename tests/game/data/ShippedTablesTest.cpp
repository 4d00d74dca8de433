#include <gtest/gtest.h>

#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableExp.h"
#include "game/data/DataTableLevel.h"
#include "game/data/DataTableMonster.h"
#include "game/data/DataTableSkill.h"
#include "game/data/DataTableStage.h"
#include "game/data/DataTableUpgrade.h"
#include "game/data/DataTableWeapon.h"
#include "game/data/DataTableWeaponScope.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace game;

// The tables the game ships, read as the game reads them.
class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetContentDirectory(testing_support::SourceContentDir());
        DataTable::Clear();
    }
    void TearDown() override {
        DataTable::Clear();
        engine::Resources::Clear();
    }
};

TEST_F(ShippedTablesTest, EveryTableLoads) {
    for (std::string_view name : DataTable::TableClassNames()) {
        DataTableBase* t = DataTable::GetTable(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_GT(t->GetCount(), 0) << name;
    }
}

TEST_F(ShippedTablesTest, FixedRowsTheGameNamesExist) {
    auto* weapons = DataTable::GetTable<DataTableWeapon>();
    auto* first = weapons->GetRow<DataTableWeapon::Row>(0);
    EXPECT_EQ(first->code(), "AR_A01");  // unknown codes fall back to the first row
    EXPECT_EQ(first->cost(), 0);
    auto* fist = weapons->GetRow<DataTableWeapon::Row>("code", "Near_Fist");
    ASSERT_NE(fist, nullptr);
    EXPECT_EQ(fist->type(), "Near");
    EXPECT_EQ(fist->rating(), 0);
    auto* rocket = weapons->GetRow<DataTableWeapon::Row>("code", "AC_001");
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->type(), "Rocket");
    EXPECT_EQ(rocket->rating(), 0);

    auto* monsters = DataTable::GetTable<DataTableMonster>();
    for (const char* name : {"spiderNear", "spiderBlow", "Wolf", "Bird", "Soldier", "Spear_Soldier", "Wolfman",
                             "MinoOld", "MinoOldFar"})
        EXPECT_EQ(monsters->GetRows<DataTableMonster::Row>("name", name).size(), 1u) << name;

    auto* upgrade = DataTable::GetTable<DataTableUpgrade>();
    ASSERT_EQ(upgrade->GetCount(), int(DataTableUpgrade::MAX));
    const char* stats[] = {"HP", "MagnetItem", "Speed", "Fist"};
    for (int i = 0; i < DataTableUpgrade::MAX; ++i)
        EXPECT_EQ(upgrade->GetRow<DataTableUpgrade::Row>(i)->name(), stats[i]);

    auto* skill = DataTable::GetTable<DataTableSkill>();
    ASSERT_EQ(skill->MaxIndex(), 3);
    EXPECT_EQ(skill->GetRow<DataTableSkill::Row>(DataTableSkill::Rocket)->name(), "Rocket");
    EXPECT_EQ(skill->GetRow<DataTableSkill::Row>(DataTableSkill::Stimpack)->name(), "Stimpack");
    EXPECT_EQ(skill->GetRow<DataTableSkill::Row>(DataTableSkill::Kick)->name(), "Kick");
}

}  // namespace
