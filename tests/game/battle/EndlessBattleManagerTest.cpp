#include "game/battle/EndlessBattleManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

using game::EndlessBattleManager;

TEST(EndlessScore, PointsByMonsterName) {
    struct Case {
        const char* name;
        int points;
    } cases[] = {{"spiderNear", 1}, {"spiderBlow", 1}, {"Wolf", 2},    {"Bird", 2},       {"Soldier", 2},
                 {"Spear_Soldier", 2}, {"Wolfman", 3}, {"MinoOld", 5}, {"MinoOldFar", 5}, {"Dragon", 0},
                 {"", 0},           {"wolf", 0}};
    for (const Case& c : cases) EXPECT_EQ(EndlessBattleManager::ScorePoints(c.name), c.points) << c.name;
}

// Grade 101 runs on the endless manager; a headshot counts twice, a kick three times, and
// nothing scores once the player is down.
TEST_F(FlowTest, EndlessRunScoresKillsByKindAndStopsAtDeath) {
    EndlessBattleManager::endlessModeScore = 77;  // from an earlier run
    ASSERT_TRUE(LoadMain(101));
    EndlessBattleManager* endless = EndlessBattleManager::instance();
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(EndlessBattleManager::endlessModeScore, 0);
    RunFor(2.5);
    ASSERT_TRUE(endless->onPlaying);
    endless->AddEndlessModeScore("Wolfman", 2);
    EXPECT_EQ(endless->GetEndlessModeScore(), 6);
    endless->AddEndlessModeScore("MinoOld", 3);
    EXPECT_EQ(endless->GetEndlessModeScore(), 21);
    endless->AddEndlessModeScore("Unknown", 3);
    endless->AddEndlessModeScore("spiderNear");
    EXPECT_EQ(endless->GetEndlessModeScore(), 22);

    endless->StopPlay();
    endless->AddEndlessModeScore("MinoOld", 3);
    EXPECT_EQ(EndlessBattleManager::endlessModeScore, 22);
}

TEST_F(FlowTest, StagesRunOnTheStageManager) {
    ASSERT_TRUE(LoadMain(100));
    EXPECT_NE(bm(), nullptr);
    EXPECT_EQ(EndlessBattleManager::instance(), nullptr);
}

}  // namespace
}  // namespace flow_test
