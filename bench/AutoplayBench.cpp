#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/AllocCounter.h"
#include "bench/ScratchProfile.h"
#include "content/RegisterAll.h"
#include "engine/core/Engine.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/bot/AutoplayRun.h"
#include "game/flow/GameInitializer.h"
#include "game/flow/Stage.h"
#include "game/units/Player.h"

namespace {

// The average bot playing one stage headless (101: the endless mode), one iteration per steady
// frame: the bot's look and decision, its operations, the engine's step. Measured after the given
// seconds of battle once the field holds the stage's full monster count (or after twice as long);
// stage 1 is over in under a minute, so it warms up for 10 s. Only steady frames are timed:
// real_time_factor is their game time over the wall time they took.
void BM_AutoplayStage(benchmark::State& state) {
    const int grade = int(state.range(0));
    const int warmUp = int(state.range(1)) * 60;
    bench::ScratchProfile profile("autoplay", grade);
    engine::ManualClock clock;
    engine::Engine eng(clock);
    content::RegisterAll();
    game::AutoplayConfig config;
    config.setup.seed = 7;
    config.setup.fromStage = config.setup.toStage = grade;
    config.setup.endlessMinutes = 60.0;
    config.overtimeSeconds = 3600.0;
    game::AutoplayRun run(config);
    std::string error;
    if (!run.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    uint64_t botAllocs = 0;  // made by the bot's side of a frame (looking, deciding, following the stage)
    auto frame = [&] {
        uint64_t before = bench::AllocationCount();
        run.BeforeStep();
        botAllocs += bench::AllocationCount() - before;
        clock.Advance(game::AutoplayRun::kDt);
        eng.Step();
        before = bench::AllocationCount();
        run.AfterStep();
        botAllocs += bench::AllocationCount() - before;
    };
    // Warm-up: a few spawn cycles of battle, then on to the stage's full monster count.
    int full = 0, battle = 0;
    for (int i = 0; i < 60 * 120; ++i) {
        frame();
        const auto* bm = game::PVEBattleManager::instance();
        const game::MonsterManager* mm = game::GameInitializer::monsterManager.Get();
        if (!bm || !bm->onPlaying || !mm || !game::Stage::nowStageRow) continue;
        ++battle;
        full = int(mm->monsterObjectListInStage.size());
        if ((full >= game::Stage::nowStageRow->max_mon_count() && battle > warmUp) || battle > 2 * warmUp) break;
    }
    // Steady frames are those with the battle on and the player standing before and after, from
    // the fifth second of a battle; a death, the exits, a reload and the start of a battle played
    // again in the window are counted apart.
    int64_t battleFrames = 0;
    auto inBattle = [&] {
        const auto* bm = game::PVEBattleManager::instance();
        const game::Player* player = game::GameInitializer::localPlayer.Get();
        const bool on = bm && bm->onPlaying && player && !player->isDead();
        battleFrames = on ? battleFrames + 1 : 0;
        return on && battleFrames > 5 * 60;
    };
    battleFrames = 5 * 60 + 1;  // the warm-up ended in battle
    bool steadyNow = inBattle();
    // One iteration is one steady frame, timed on its own; the frames in between that are not
    // steady (a death, the way on to the next stage) run untimed and are counted apart.
    uint64_t steadyAllocs = 0, otherAllocs = 0;
    botAllocs = 0;
    int64_t others = 0;
    double steadyWall = 0.0;
    bool stuck = false;
    for (auto _ : state) {
        for (int guard = 0;; ++guard) {
            if (guard > 60 * 600) {
                stuck = true;
                break;
            }
            const bool before = steadyNow;
            const uint64_t allocs = bench::AllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const uint64_t made = bench::AllocationCount() - allocs;
            steadyNow = inBattle();
            if (before && steadyNow) {
                steadyAllocs += made;
                steadyWall += took;
                state.SetIterationTime(took);
                break;
            }
            otherAllocs += made;
            ++others;
        }
        if (stuck) {
            state.SkipWithError("no steady frame in 10 minutes of play");
            break;
        }
    }
    const double steady = double(state.iterations());
    state.counters["real_time_factor"] = steadyWall > 0 ? steady / 60.0 / steadyWall : 0.0;
    state.counters["heap_allocs_per_steady_frame"] = steady > 0 ? double(steadyAllocs) / steady : 0.0;
    state.counters["other_frames"] = double(others);
    state.counters["bot_allocs"] = double(botAllocs);
    state.counters["other_frame_allocs"] = double(otherAllocs);
    state.counters["grade_at_end"] = game::Stage::nowStageGrade;
    state.counters["monsters_at_start"] = full;
    const game::MonsterManager* mm = game::GameInitializer::monsterManager.Get();
    state.counters["monsters_at_end"] = mm ? double(mm->monsterObjectListInStage.size()) : 0.0;
}
BENCHMARK(BM_AutoplayStage)
    ->Args({1, 10})
    ->Args({50, 40})
    ->Args({100, 40})
    ->Args({101, 40})
    ->Iterations(1800)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
