#include <fmt/core.h>

#include "app/Options.h"
#include "app/ValidateContent.h"
#include "content/RegisterAll.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/PlayerPrefs.h"
#include "game/flow/TorvaneSceneManager.h"

namespace torvane::app {

namespace {
int RunHeadless(const Options& opt, uint32_t seed) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    content::RegisterAll();
    // Headless play starts the battle at the current stage (1 on a fresh start).
    if (engine::SceneManager::IsRegistered("Main")) game::TorvaneSceneManager::LoadSceneAsync("Main");
    const int frames = opt.frames < 0 ? 600 : opt.frames;
    const double dt = 1.0 / 60.0;
    int done = 0;
    for (; done < frames && !engine::Application::isQuitting(); ++done) {
        clock.Advance(dt);
        eng.Step();
    }
    engine::PlayerPrefs::Save();
    fmt::print("torvane: headless run: {} frames, {:.2f} s game time, seed {}, scene \"{}\", {} running behaviours\n",
               done, engine::Time::time, seed, eng.activeScene().name, eng.runningBehaviours());
    return 0;
}
}  // namespace

int Run(const Options& opt) {
    if (opt.help) {
        PrintHelp();
        return 0;
    }
    if (opt.validateContent) return ValidateContent();
    if (!opt.dataDir.empty()) engine::Application::SetDataPathOverride(opt.dataDir);
    if (opt.saveDump) return RunSaveDump(opt);
    uint32_t seed = opt.seed ? *opt.seed : 1u;
    engine::Random::InitState(seed);
    if (!opt.headless) {
        fmt::print(stderr, "torvane: this build has no window yet; running headless instead.\n");
    }
    return RunHeadless(opt, seed);
}

}  // namespace torvane::app
