#include <array>
#include <string>
#include <type_traits>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "content/RegisterAll.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "game/battle/InGameResultPopup.h"
#include "game/bot/AutoplayRun.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableLevel.h"
#include "game/flow/MainMenu.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"
#include "tests/support/EngineTest.h"

namespace {

// A run's report rows and what the store holds once it is over, in plain values for the pipe.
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
static_assert(std::is_trivially_copyable_v<Books>);

Books PlayHere(const game::AutoplayConfig& config) {
    testing_support::TempDir data;
    engine::Application::SetDataPathOverride(data.str());
    engine::SetContentDirectory(testing_support::SourceContentDir());
    engine::PlayerPrefs::Reload();
    game::UserInfo::ResetInstanceForTest();
    game::BalanceManager::ResetInstanceForTest();
    game::InGameResultPopup::shownCount = 0;
    engine::Time::timeScale = 1.0f;
    Books out;
    {
        engine::ManualClock clock;
        engine::Engine eng(clock);
        content::RegisterAll();
        game::AutoplayRun run(config);
        std::string error;
        out.started = run.Start(error);
        while (out.started && !run.done()) {
            run.BeforeStep();
            if (run.done()) break;
            clock.Advance(game::AutoplayRun::kDt);
            eng.Step();
            run.AfterStep();
        }
        out.finished = run.Finish(error);
        out.faults = int(run.faults().size());
        for (const std::string& f : run.faults()) ADD_FAILURE() << f;
        out.stages = int(run.stages().size());
        for (int i = 0; i < out.stages && i < Books::kMost; ++i) {
            const game::StageRecord& r = run.stages()[size_t(i)];
            out.grade[size_t(i)] = r.grade;
            out.goldEarned[size_t(i)] = r.goldEarned;
            out.goldSpent[size_t(i)] = r.goldSpent;
            out.stonesEarned[size_t(i)] = r.vornStoneEarned;
            out.stonesSpent[size_t(i)] = r.vornStoneSpent;
        }
        out.storedGold = game::UserInfo::instance().Gold();
        out.storedStones = game::UserInfo::instance().VornStone();
        if (out.stages > 0) {
            const std::string level = std::to_string(run.stages().back().grade);
            if (const auto* row = game::DataTable::GetTable<game::DataTableLevel>()->GetRow<game::DataTableLevel::Row>(
                    "level", level))
                out.levelGold = row->exp();
        }
    }
    engine::Resources::Clear();
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetDataPathOverride("");
    return out;
}

// In a child process: the physics world outlives an engine, and other suites share this one.
Books Play(const game::AutoplayConfig& config) {
    int fds[2];
    Books out;
    if (pipe(fds) != 0) return out;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Books b = PlayHere(config);
        const bool sent = write(fds[1], &b, sizeof b) == ssize_t(sizeof b);
        _exit(sent && !::testing::Test::HasFailure() ? 0 : 1);
    }
    close(fds[1]);
    if (read(fds[0], &out, sizeof out) != ssize_t(sizeof out)) out = {};
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run in the child met a fault";
    return out;
}

// A new player's run of two stages with a visit to the lab between them: the report's Gold and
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
    ASSERT_EQ(b.stages, 2);
    EXPECT_EQ(b.faults, 0);
    int64_t gold = 0, goldSpent = 0;
    int stones = 0, stonesSpent = 0;
    for (int i = 0; i < b.stages; ++i) {
        SCOPED_TRACE(b.grade[size_t(i)]);
        EXPECT_GT(b.goldEarned[size_t(i)], 0);
        EXPECT_LT(b.goldEarned[size_t(i)], game::MainMenu::kNewUserGold / 10);
        gold += b.goldEarned[size_t(i)];
        goldSpent += b.goldSpent[size_t(i)];
        stones += b.stonesEarned[size_t(i)];
        stonesSpent += b.stonesSpent[size_t(i)];
    }
    EXPECT_GT(goldSpent, game::MainMenu::kNewUserGold / 2);  // the lab spent most of the start balance
    EXPECT_GE(b.goldEarned[1], b.levelGold);                  // with the clear reward of the last stage
    EXPECT_GT(b.levelGold, 0);
    EXPECT_EQ(b.storedGold, game::MainMenu::kNewUserGold + gold - goldSpent);
    EXPECT_EQ(b.storedStones, game::MainMenu::kNewUserVornStone + stones - stonesSpent);
}

}  // namespace
