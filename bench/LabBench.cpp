#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/AllocCounter.h"
#include "content/RegisterAll.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRoot.h"
#include "game/lab/LabForWeapon.h"
#include "game/persistence/DateTimeText.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"

namespace {

// A fresh data folder with some Gold and three weapon upgrades waiting, so the timers count.
struct LabBench {
    std::filesystem::path data;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> eng;
    engine::UIDrawList list;

    LabBench() {
        data = std::filesystem::temp_directory_path() / ("torvane-bench-lab-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        engine::Application::SetDataPathOverride(data.string());
        engine::PlayerPrefs::Reload();
        game::UserInfo::ResetInstanceForTest();
        game::LabForWeapon::ForgetWeaponListForTest();
        eng = std::make_unique<engine::Engine>(clock);
        content::RegisterAll();
        game::SecurityPlayerPrefs::SetLong(game::PrefsKey::EXP, 1234567);
        for (const char* weapon : {"Kestrel", "Wasp", "Harrow"})
            game::SecurityPlayerPrefs::SetString(game::PrefsKey::WeaponUpgradeTime(weapon),
                                                 game::DateTimeText::ToLocalText(game::DateTimeText::Now() +
                                                                                 std::chrono::hours(2)));
    }
    ~LabBench() {
        eng.reset();
        engine::Resources::Clear();
        std::filesystem::remove_all(data);
    }
    // Scene build and first layout, drawn into the widget list but not rendered.
    void Open() {
        engine::SceneManager::LoadSceneAsync("Lab");
        Frame();
    }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        eng->Step();
        engine::UIRoot::BuildDrawList(list, 1280, 720);
    }
};

void BM_LabOpen(benchmark::State& state) {
    LabBench lab;
    lab.Open();  // the tables and the stored lists load once per process, as in the game
    for (auto _ : state) lab.Open();
    state.counters["draw_commands"] = double(lab.list.commands.size());
}
BENCHMARK(BM_LabOpen)->Unit(benchmark::kMillisecond);

// The weapon page shown with three timers counting down; one iteration per frame.
void BM_LabSteadyFrame(benchmark::State& state) {
    LabBench lab;
    lab.Open();
    for (int i = 0; i < 150; ++i) lab.Frame();  // past the timers' first ticks
    bench::RunCountingAllocations(state, [&](int64_t) { lab.Frame(); });
}
BENCHMARK(BM_LabSteadyFrame);

}  // namespace
