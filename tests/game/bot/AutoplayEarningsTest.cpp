#include <array>
#include <string>

#include <gtest/gtest.h>

#include "game/bot/AutoplayRun.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableLevel.h"
#include "game/flow/MainMenu.h"
#include "game/persistence/UserInfo.h"
#include "tests/game/bot/AutoplayInChild.h"

namespace {

// A run's report rows and what the store holds once it is over, in plain values.
struct Books {
    static constexpr int kMost = 8;
    bool started = false, finished = false;
    int faults = 0, stages = 0;
    std::array<int, kMost> grade{};
    std::array<int64_t, kMost> goldEarned{}, goldSpent{};
    std::array<int, kMost> stonesEarned{}, stonesSpent{};
    int64_t storedGold = 0;
    int storedStones = 0;
    int64_t levelGold = 0;  // the last stage's clear reward
};

// The report's rows and the store at the end of a run played in a child process (which prints
// the faults the run met).
Books Play(const game::AutoplayConfig& config) {
    return bot_test::PlayInChild<Books>(config, [](const game::AutoplayRun& run, bool started, bool finished, Books& b) {
        b.started = started;
        b.finished = finished;
        for (const std::string& f : run.faults()) ADD_FAILURE() << f;
        b.faults = int(run.faults().size());
        b.stages = int(run.stages().size());
        for (int i = 0; i < b.stages && i < Books::kMost; ++i) {
            const game::StageRecord& s = run.stages()[size_t(i)];
            b.grade[size_t(i)] = s.grade;
            b.goldEarned[size_t(i)] = s.goldEarned;
            b.goldSpent[size_t(i)] = s.goldSpent;
            b.stonesEarned[size_t(i)] = s.vornStoneEarned;
            b.stonesSpent[size_t(i)] = s.vornStoneSpent;
        }
        b.storedGold = game::UserInfo::instance().Gold();
        b.storedStones = game::UserInfo::instance().VornStone();
        if (b.stages > 0) {
            const std::string level = std::to_string(run.stages().back().grade);
            const auto* table = game::DataTable::GetTable<game::DataTableLevel>();
            if (const auto* row = table->GetRow<game::DataTableLevel::Row>("level", level)) b.levelGold = row->exp();
        }
    });
}

// A new player's run of two stages (a stage lost is played again, a row of its own) with a visit
// to the lab between them: the report's Gold and
// VornStone columns, summed, less what the lab spent, are what the store holds beyond the start
// balance. The start balance is no stage's earnings, and the last stage's reward is earned and
// saved: the run goes home through the exit as a player would, banking it.
TEST(AutoplayEarnings, TheColumnsAddUpToWhatTheStoreHolds) {
    game::AutoplayConfig config;
    config.setup.seed = 1;
    config.setup.fromStage = 9;
    config.setup.toStage = 10;
    const Books b = Play(config);
    ASSERT_TRUE(b.started && b.finished);
    ASSERT_GE(b.stages, 2);
    ASSERT_LE(b.stages, Books::kMost);
    EXPECT_EQ(b.faults, 0);
    int64_t gold = 0, goldSpent = 0;
    int stones = 0, stonesSpent = 0;
    for (int i = 0; i < b.stages; ++i) {
        SCOPED_TRACE(b.grade[size_t(i)]);
        // A stage lost and played again banks nothing of its Gold: only a way out saves it.
        EXPECT_GE(b.goldEarned[size_t(i)], i + 1 < b.stages ? 0 : 1);
        EXPECT_LT(b.goldEarned[size_t(i)], game::MainMenu::kNewUserGold / 10);
        gold += b.goldEarned[size_t(i)];
        goldSpent += b.goldSpent[size_t(i)];
        stones += b.stonesEarned[size_t(i)];
        stonesSpent += b.stonesSpent[size_t(i)];
    }
    EXPECT_GT(goldSpent, game::MainMenu::kNewUserGold / 2);  // the lab spent most of the start balance
    const size_t last = size_t(b.stages - 1);
    EXPECT_EQ(b.grade[last], 10);
    EXPECT_GE(b.goldEarned[last], b.levelGold);  // with the clear reward of the last stage
    EXPECT_GT(b.levelGold, 0);
    EXPECT_EQ(b.storedGold, game::MainMenu::kNewUserGold + gold - goldSpent);
    EXPECT_EQ(b.storedStones, game::MainMenu::kNewUserVornStone + stones - stonesSpent);
}

}  // namespace
