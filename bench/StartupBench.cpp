#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/RegisterAll.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "game/data/DataTable.h"
#include "game/flow/Stage.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"

namespace {

// A headless start as the game makes it, up to the end of its first frame: the content is
// registered, the battle scene loads, its templates are built. The tables and the resource
// cache start empty each time, so every iteration reads and builds everything again.
void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("torvane-bench-start-" + std::to_string(::getpid()));
    engine::Application::SetDataPathOverride(data.string());
    std::unique_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::Engine> eng;
    for (auto _ : state) {
        state.PauseTiming();  // tearing the last start down is not part of the next
        eng.reset();
        clock.reset();
        std::filesystem::remove_all(data);
        engine::PlayerPrefs::Reload();
        game::UserInfo::ResetInstanceForTest();
        game::BalanceManager::ResetInstanceForTest();
        game::DataTable::Clear();
        engine::Resources::Clear();
        engine::Random::InitState(1);
        state.ResumeTiming();
        clock = std::make_unique<engine::ManualClock>();
        eng = std::make_unique<engine::Engine>(*clock);
        content::RegisterAll();
        game::Stage::Setup(1);
        game::TorvaneSceneManager::LoadSceneAsync("Main");
        clock->Advance(1.0 / 60.0);
        eng->Step();
    }
    eng.reset();
    engine::Resources::Clear();
    engine::Application::SetDataPathOverride("");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
