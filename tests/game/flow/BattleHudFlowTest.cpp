#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableStage.h"
#include "game/hud/InGameUIBase.h"
#include "game/hud/UIEnemyRadar.h"
#include "game/hud/UIMonsterStatusBar.h"
#include "game/units/Monster.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

// The battle's loading sets the radar and the monster bars up for the stage, and every monster
// the spawner puts on the field gets a marker and a bar.
TEST_F(FlowTest, SpawnedMonstersGetRadarMarkersAndStatusBars) {
    ASSERT_TRUE(LoadMain(21));
    game::InGameUIBase* hud = game::InGameUIBase::Of(info()->inGameUIBase);
    ASSERT_TRUE(hud->uiEnemyRadar && hud->monsterStatusBar);
    const int most = game::DataTable::GetTable<game::DataTableStage>()->GetRowByGrade(21)->max_mon_count();
    EXPECT_TRUE(hud->uiEnemyRadar->fpsCameraTrans);
    EXPECT_EQ(hud->uiEnemyRadar->itemPool.Count(), size_t(most));
    EXPECT_EQ(hud->monsterStatusBar->itemPool.Count(), size_t(most));
    EXPECT_EQ(monsters()->uiRadar.Get(), hud->uiEnemyRadar);

    RunFor(12.0);
    ASSERT_TRUE(bm()->onPlaying);
    const size_t out = monsters()->monsterObjectListInStage.size();
    ASSERT_GT(out, 0u);
    EXPECT_EQ(hud->uiEnemyRadar->itemPool.Count(), size_t(most) - out);
    size_t followed = 0;
    for (game::UIMonsterStatusBarItem* bar : hud->monsterStatusBar->itemList)
        if (bar->monsterUnit) ++followed;
    EXPECT_EQ(followed, out);
}

}  // namespace
}  // namespace flow_test
