#include <string>

#include <gtest/gtest.h>

#include "content/RegisterAll.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "game/bot/AutoplayRun.h"
#include "game/bot/RunHash.h"
#include "game/flow/Stage.h"
#include "tests/game/bot/AutoplayInChild.h"
#include "tests/support/EngineTest.h"

namespace {

struct Played {
    bool started = false, finished = false;
    uint64_t hash = 0;
    int64_t frames = 0;
    int stages = 0, firstGrade = 0, lastGrade = 0, kills = 0, shots = 0;
};

// Each run is played in a child process, from the same state as its siblings.
Played Play(const game::AutoplayConfig& config) {
    return bot_test::PlayInChild<Played>(config,
                                         [](const game::AutoplayRun& run, bool started, bool finished, Played& out) {
                                             out.started = started;
                                             out.finished = finished;
                                             out.hash = game::RunHash::OfGame();
                                             out.frames = run.frame();
                                             out.stages = int(run.stages().size());
                                             out.lastGrade = game::Stage::nowStageGrade;
                                             if (!run.stages().empty()) out.firstGrade = run.stages().front().grade;
                                             for (const game::StageRecord& s : run.stages()) {
                                                 out.kills += s.kills;
                                                 out.shots += s.shots;
                                             }
                                         });
}

// Three minutes of the bot from stage 20 on, recorded and played back: the same end, to the
// bit; one frame's look changed and the run ends elsewhere.
TEST(AutoplayReplay, PlaysBackToTheSameEndAndOneChangedFrameChangesIt) {
    testing_support::TempDir dir;
    const std::string recorded = dir.str() + "/run.rep";
    game::AutoplayConfig config;
    config.setup.seed = 20;
    config.setup.fromStage = 20;
    config.setup.toStage = 30;
    config.maxFrames = 3 * 60 * 60;
    config.recordPath = recorded;
    const Played first = Play(config);
    ASSERT_TRUE(first.started && first.finished);
    ASSERT_EQ(first.frames, config.maxFrames);
    // Through a stage change (a stage cleared or lost and played again: the battle loads anew
    // either way, and which of the two depends on the compiler's arithmetic), with monsters killed
    // and shots fired.
    EXPECT_GE(first.stages, 1);
    EXPECT_EQ(first.firstGrade, 20);
    EXPECT_GE(first.lastGrade, 20);
    EXPECT_GT(first.kills, 10);
    EXPECT_GT(first.shots, 50);

    game::AutoplayConfig replay;
    replay.replayPath = recorded;
    const Played again = Play(replay);
    ASSERT_TRUE(again.started);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.hash, first.hash);

    // One frame in the first stage's battle, while the bot fires: the stick pushed the other way
    // and the view turned away (a turn alone may be pulled back onto the same target by the aim
    // assist, a step taken stays taken).
    game::ReplayFile file;
    std::string error;
    ASSERT_TRUE(file.Read(recorded, error)) << error;
    size_t at = 60 * 20;
    while (at < file.frames.size() && !file.frames[at].fire) ++at;
    ASSERT_LT(at, file.frames.size());
    glm::vec2& push = file.frames[at].move;
    push = push == glm::vec2(0.0f) ? glm::vec2(1.0f, 0.0f) : -push;
    file.frames[at].look.x += 400.0f;
    const std::string changed = dir.str() + "/changed.rep";
    ASSERT_TRUE(file.Write(changed, error)) << error;
    replay.replayPath = changed;
    EXPECT_NE(Play(replay).hash, first.hash);
}

// The clock starts where the run says and follows the game's time, not the wall's.
TEST(AutoplayReplay, DateTimeClockFollowsGameTime) {
    game::AutoplayConfig config;
    config.setup.clock = "2026-01-01T12:00:00";
    config.setup.toStage = 1;
    config.maxFrames = 600;
    testing_support::TempDir data;
    engine::Application::SetDataPathOverride(data.str());
    engine::SetContentDirectory(testing_support::SourceContentDir());
    engine::PlayerPrefs::Reload();
    {
        engine::ManualClock clock;
        engine::Engine eng(clock);
        content::RegisterAll();
        game::AutoplayRun run(config);
        std::string error;
        ASSERT_TRUE(run.Start(error));
        const game::DateTime start = *game::RunSetup::ParseClock("2026-01-01T12:00:00");
        EXPECT_EQ(game::DateTimeText::Now(), start);
        for (int i = 0; i < 600; ++i) {
            run.BeforeStep();
            clock.Advance(game::AutoplayRun::kDt);
            eng.Step();
            run.AfterStep();
        }
        EXPECT_EQ(game::DateTimeText::Now(), start + std::chrono::seconds(10));
    }
    engine::Resources::Clear();
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetDataPathOverride("");
}

}  // namespace
