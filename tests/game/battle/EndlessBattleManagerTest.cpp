#include "game/battle/EndlessBattleManager.h"
#include "engine/ui/UILabel.h"
#include "game/units/Monster.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

using game::EndlessBattleManager;

TEST(EndlessScore, PointsByMonsterName) {
    struct Case {
        const char* name;
        int points;
    } cases[] = {{"spiderNear", 1}, {"spiderBlow", 1},    {"Wolf", 2},    {"Bird", 2},
                 {"Soldier", 2},    {"Spear_Soldier", 2}, {"Wolfman", 3}, {"MinoOld", 5},
                 {"MinoOldFar", 5}, {"Dragon", 0},        {"", 0},        {"wolf", 0}};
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
    // The HUD shows the score in place of the stage number.
    auto* hud = engine::FindObjectOfType<game::InGameUIBase>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->endlessScoreLabel, nullptr);
    EXPECT_TRUE(hud->endlessScoreLabel->transform()->parent()->gameObject()->activeInHierarchy());
    EXPECT_EQ(hud->endlessScoreLabel->text(), "22");

    // A real kick kill goes through the stage manager's booking and then scores three times.
    game::Monster* monster = nullptr;
    for (int i = 0; i < 600 && !monster; ++i) {
        Step();
        for (game::Monster* m : monsters()->monsterObjectListInStage)
            if (m && !m->isDead() && m->health() > 0 && m->gameObject()->activeInHierarchy()) monster = m;
    }
    ASSERT_NE(monster, nullptr);
    const int kicks = game::BattleManager::kickshotCount;
    const int points = EndlessBattleManager::ScorePoints(monster->GetName());
    // The first kick may only break a shield.
    for (int i = 0; i < 3 && !monster->isDead(); ++i) endless->SetKickDamageToMonster(monster, 1000000);
    ASSERT_TRUE(monster->isDead());
    EXPECT_EQ(game::BattleManager::kickshotCount, kicks + 1);
    EXPECT_EQ(endless->GetEndlessModeScore(), 22 + 3 * points);
    const int score = endless->GetEndlessModeScore();

    endless->StopPlay();
    endless->AddEndlessModeScore("MinoOld", 3);
    EXPECT_EQ(EndlessBattleManager::endlessModeScore, score);
}

TEST_F(FlowTest, StagesRunOnTheStageManager) {
    ASSERT_TRUE(LoadMain(100));
    EXPECT_NE(bm(), nullptr);
    EXPECT_EQ(EndlessBattleManager::instance(), nullptr);
    auto* hud = engine::FindObjectOfType<game::InGameUIBase>();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->endlessScoreLabel->transform()->parent()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace flow_test
