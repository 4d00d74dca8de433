#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/RegisterAll.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/services/LocalNotifications.h"
#include "game/data/DataTable.h"
#include "game/flow/MainMenu.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"

namespace {

// A fresh start up to the interactive main menu: the content is registered, the menu scene is
// built, its first frame grants the new-player balance, reads the options and texts and creates
// the notification bridge, and the menu is set up (its buttons shown, the lucky boxes and the
// reminder scheduled). The intro's fixed two-second wait is left out. Tables, resources and the
// data folder start empty each time.
void BM_StartToInteractiveMainMenu(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("torvane-bench-menu-" + std::to_string(::getpid()));
    engine::Application::SetDataPathOverride(data.string());
    std::unique_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::Engine> eng;
    for (auto _ : state) {
        state.PauseTiming();
        eng.reset();
        clock.reset();
        std::filesystem::remove_all(data);
        engine::PlayerPrefs::Reload();
        engine::LocalNotifications::instance().Reset();
        game::UserInfo::ResetInstanceForTest();
        game::BalanceManager::ResetInstanceForTest();
        game::DataTable::Clear();
        engine::Resources::Clear();
        engine::Random::InitState(1);
        game::MainMenu::sEndSplash = false;
        state.ResumeTiming();
        clock = std::make_unique<engine::ManualClock>();
        eng = std::make_unique<engine::Engine>(*clock);
        content::RegisterAll();
        game::TorvaneSceneManager::LoadSceneAsync("MainMenu");
        clock->Advance(1.0 / 60.0);
        eng->Step();
        clock->Advance(1.0 / 60.0);
        eng->Step();
        game::MainMenu* menu = engine::FindObjectOfType<game::MainMenu>();
        if (!menu) {
            state.SkipWithError("the menu scene has no MainMenu");
            break;
        }
        menu->Setup();
        clock->Advance(1.0 / 60.0);
        eng->Step();
        if (!menu->buttonParents->activeInHierarchy()) {
            state.SkipWithError("the menu's buttons are not shown");
            break;
        }
    }
    eng.reset();
    engine::Resources::Clear();
    engine::LocalNotifications::instance().Reset();
    engine::Application::SetDataPathOverride("");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartToInteractiveMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
