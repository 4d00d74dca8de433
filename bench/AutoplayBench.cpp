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

// The average bot playing one stage headless (101: the endless mode). Measured after 40 s of
// battle once the field holds the stage's full monster count (or after 80 s of battle), one
// iteration per frame: the bot's look and decision, its operations, the engine's step.
// real_time_factor is game time over the wall time the frames took.
void BM_AutoplayStage(benchmark::State& state) {
    const int grade = int(state.range(0));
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
    // Warm-up: 40 s of battle, so the pools, listener lists and per-object caches have met a
    // few spawn cycles, then on to the stage's full monster count (or 80 s of battle).
    int full = 0, battle = 0;
    for (int i = 0; i < 60 * 120; ++i) {
        frame();
        const auto* bm = game::PVEBattleManager::instance();
        const game::MonsterManager* mm = game::GameInitializer::monsterManager.Get();
        if (!bm || !bm->onPlaying || !mm || !game::Stage::nowStageRow) continue;
        ++battle;
        full = int(mm->monsterObjectListInStage.size());
        if ((full >= game::Stage::nowStageRow->max_mon_count() && battle > 60 * 40) || battle > 60 * 80) break;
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
    uint64_t steadyAllocs = 0, otherAllocs = 0;
    botAllocs = 0;
    int64_t frames = 0, steady = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const bool before = steadyNow;
        const uint64_t allocs = bench::AllocationCount();
        frame();
        const uint64_t made = bench::AllocationCount() - allocs;
        steadyNow = inBattle();
        if (before && steadyNow) {
            steadyAllocs += made;
            ++steady;
        } else {
            otherAllocs += made;
        }
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["real_time_factor"] = wall > 0 ? double(frames) / 60.0 / wall : 0.0;
    state.counters["heap_allocs_per_steady_frame"] = steady ? double(steadyAllocs) / double(steady) : 0.0;
    state.counters["steady_frames"] = double(steady);
    state.counters["bot_allocs"] = double(botAllocs);
    state.counters["other_frame_allocs"] = double(otherAllocs);
    state.counters["monsters_at_start"] = full;
    const game::MonsterManager* mm = game::GameInitializer::monsterManager.Get();
    state.counters["monsters_at_end"] = mm ? double(mm->monsterObjectListInStage.size()) : 0.0;
}
BENCHMARK(BM_AutoplayStage)->Arg(1)->Arg(50)->Arg(100)->Arg(101)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
