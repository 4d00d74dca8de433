#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/AllocCounter.h"
#include "bench/ScratchProfile.h"
#include "content/RegisterAll.h"
#include "engine/core/Engine.h"
#include "game/battle/PVEBattleManager.h"
#include "game/flow/Stage.h"
#include "game/common/TorvaneSceneManager.h"

namespace {

// Stage 1 played headless with no input: the scene loads, the splash ends, then the measured
// part is one minute of the battle at 60 frames a second (one iteration per frame).
void BM_StageOneMinute(benchmark::State& state) {
    bench::ScratchProfile profile("stage", 1);
    {
        engine::ManualClock clock;
        engine::Engine eng(clock);
        content::RegisterAll();
        game::Stage::Setup(1);
        game::TorvaneSceneManager::LoadSceneAsync("Main");
        auto frame = [&] {
            clock.Advance(1.0 / 60.0);
            eng.Step();
        };
        for (int i = 0; i < 60 * 20; ++i) {
            frame();
            auto* bm = game::PVEBattleManager::instance();
            if (bm && bm->onPlaying) break;
        }
        if (!game::PVEBattleManager::instance() || !game::PVEBattleManager::instance()->onPlaying) {
            state.SkipWithError("the battle did not start");
            return;
        }
        // The clock's first tick (about a second in) fills the time label's buffers once;
        // measure after it.
        for (int i = 0; i < 90; ++i) frame();

        uint64_t allocs = 0, worst = 0;
        int64_t firstAllocFrame = 0;
        int64_t frames = 0;
        for (auto _ : state) {
            const uint64_t before = bench::AllocationCount();
            frame();
            const uint64_t made = bench::AllocationCount() - before;
            allocs += made;
            worst = std::max(worst, made);
            if (made && !firstAllocFrame) firstAllocFrame = frames + 1;
            ++frames;
        }
        state.counters["heap_allocs_per_frame"] = double(allocs) / double(frames ? frames : 1);
        state.counters["worst_frame_allocs"] = double(worst);
        state.counters["first_alloc_frame"] = double(firstAllocFrame);
        state.counters["game_seconds"] = double(frames) / 60.0;
    }
}
BENCHMARK(BM_StageOneMinute)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
