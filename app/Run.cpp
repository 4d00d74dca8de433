#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "app/FlowReport.h"
#include "app/NewcomerPath.h"
#include "app/Options.h"
#include "app/ValidateContent.h"
#include "content/RegisterAll.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/ContentError.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/DesktopApp.h"
#include "engine/ui/UIButton.h"
#include "game/battle/BattleManager.h"
#include "game/controls/FPSCamera.h"
#include "game/data/DataTableCheck.h"
#include "game/common/LocalTexts.h"
#include "game/flow/Stage.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/lab/SaveLabData.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/common/GameUnit.h"
#include "game/weapons/CharacterWeapon.h"

namespace torvane::app {

// The menu reads the texts again when it opens; a scene started on its own would otherwise
// show bare keys.
void RegisterContent() {
    content::RegisterAll();
    if (!game::LoadLocalTexts())
        fmt::print(stderr, "torvane: the game's text table is missing; texts show their keys\n");
}

namespace {
// With --startup-time: the time from the start of Run to the end of the first frame, by phase.
class StartupTimer {
public:
    void Start(bool on) {
        on_ = on;
        last_ = start_ = Clock::now();
    }
    void Mark(const char* phase) {
        if (!on_) return;
        const auto now = Clock::now();
        phases_ += fmt::format("{}{} {} ms", phases_.empty() ? "" : ", ", phase, Ms(now - last_));
        last_ = now;
    }
    void FirstFrame() {
        if (!on_) return;
        Mark("frame");
        fmt::print("torvane: first frame after {} ms ({})\n", Ms(last_ - start_), phases_);
        on_ = false;
    }

private:
    using Clock = std::chrono::steady_clock;
    static long long Ms(Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); }
    bool on_ = false;
    Clock::time_point start_, last_;
    std::string phases_;
};
StartupTimer startup;

// The scene to start: the one asked for, the battle when a stage is, else the game's menu, else
// the engine demo.
bool StartScene(const Options& opt) {
    std::string name = opt.scene;
    // A stage asked for is the battle's, whether or not the battle is named as well.
    if ((name.empty() || name == "Main") && opt.stage > 0 && engine::SceneManager::IsRegistered("Main")) {
        game::Stage::Setup(opt.stage);
        game::TorvaneSceneManager::LoadSceneAsync("Main");
        return true;
    }
    if (name.empty()) {
        if (engine::SceneManager::IsRegistered("MainMenu"))
            name = "MainMenu";
        else if (engine::SceneManager::IsRegistered("Demo"))
            name = "Demo";
        else
            return true;
    }
    if (!engine::SceneManager::IsRegistered(name)) {
        fmt::print(stderr, "torvane: there is no scene \"{}\"\n", name);
        return false;
    }
    engine::SceneManager::LoadSceneAsync(name);
    return true;
}

// A wrong content folder is named as such, not as the first file a run misses in it.
bool CheckContentFolder() {
    try {
        engine::RequireContentDirectory();
        return true;
    } catch (const engine::ContentError& e) {
        fmt::print(stderr, "torvane: {}\n", e.what());
        return false;
    }
}

int RunHeadless(const Options& opt, uint32_t seed) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    RegisterContent();
    startup.Mark("content");
    // Without a scene named, headless play starts the battle at the current stage (1 on a fresh start).
    if (opt.scene.empty() && engine::SceneManager::IsRegistered("Main")) {
        if (opt.stage > 0) game::Stage::Setup(opt.stage);
        game::TorvaneSceneManager::LoadSceneAsync("Main");
    } else if (!opt.scene.empty() && !StartScene(opt)) {
        return 2;
    }
    FlowReport report;
    const int frames = opt.frames < 0 ? 600 : opt.frames;
    const double dt = 1.0 / 60.0;
    int done = 0;
    for (; done < frames && !engine::Application::isQuitting(); ++done) {
        clock.Advance(dt);
        eng.Step();
        startup.FirstFrame();
        report.Frame();
    }
    const bool saved = engine::PlayerPrefs::Save();
    fmt::print("torvane: headless run: {} frames, {:.2f} s game time, seed {}, scene \"{}\", {} running behaviours\n",
               done, engine::Time::time, seed, eng.activeScene().name, eng.runningBehaviours());
    report.PrintCounters();
    report.PrintPlayerHealth();
    return saved ? 0 : 1;  // the store said why
}

// Registers the content, starts the scene and opens the window; false after saying why.
bool OpenWindow(const Options& opt, engine::DesktopApp& app, engine::DesktopApp::Config cfg) {
    RegisterContent();
    if (!StartScene(opt)) return false;
    startup.Mark("content");
    cfg.width = opt.width;
    cfg.height = opt.height;
    std::string error;
    if (app.Open(cfg, error)) {
        startup.Mark("window");
        return true;
    }
    fmt::print(stderr, "torvane: {}\n", error);
    return false;
}

// The living monster, a few steps away at least, with the most others within a blast of it.
game::GameUnit* CrowdHeart(glm::vec3 from) {
    constexpr float kMinDistance = 5.0f;
    const float radius = game::UserInfo::instance().rocketRange();
    game::GameUnit* best = nullptr;
    int most = -1;
    for (game::GameUnit* u : game::GameUnit::gameUnits) {
        if (u->unitId < 0 || u->isDead() || !u->isActiveAndEnabled()) continue;
        const glm::vec3 at = u->transform()->position();
        if (glm::length(at - from) < kMinDistance) continue;
        int near = 0;
        for (game::GameUnit* other : game::GameUnit::gameUnits)
            near += other != u && other->unitId >= 0 && !other->isDead() &&
                    glm::length(other->transform()->position() - at) < radius;
        if (near > most) {
            most = near;
            best = u;
        }
    }
    return best;
}

// Turns the view to the heart of the crowd and does what the rocket skill's button does, when
// the battle's weapon handler can take the skill weapon.
void PressRocketSkill() {
    using Slot = game::CharacterWeapon::eWeaponSlot;
    game::BattleManager* bm = game::BattleManager::instance();
    game::CharacterWeapon* weapon = bm ? bm->characterWeapon() : nullptr;
    game::FPSCamera* camera = game::FPSCamera::instance();
    if (!weapon || !weapon->CanChangeWeapon(Slot::SkillWeapon)) return;
    if (game::GameUnit* target = camera ? CrowdHeart(camera->transform()->position()) : nullptr)
        camera->LookAt(target->transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f));  // its chest
    weapon->ChangeWeapon(Slot::SkillWeapon);
}

// Clicks the button on (or under) the active object of that name, as a touch on it would.
void Click(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    engine::UIButton* button = go ? go->GetComponentInChildren<engine::UIButton>() : nullptr;
    if (!button) {
        fmt::print(stderr, "torvane: --click: no active button \"{}\"\n", name);
        return;
    }
    button->OnClick();
}

// A screenshot run is reproducible: frames of 1/60 s on a manual clock, no frame limiter.
int RunScreenshot(const Options& opt) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    engine::DesktopApp app;
    engine::DesktopApp::Config cfg;
    cfg.hidden = true;
    cfg.sound = false;
    cfg.limitFrameRate = false;
    if (!OpenWindow(opt, app, cfg)) return 1;
    const int frames = opt.frames < 0 ? 60 : std::max(opt.frames, 1);
    for (int i = 0; i < frames; ++i) {
        for (const auto& [name, frame] : opt.clicks)
            if (frame == i) Click(name);
        clock.Advance(1.0 / 60.0);
        if (i == opt.rocketAt) PressRocketSkill();
        if (i == frames - 1) app.RequestCapture();
        if (!app.Frame(eng)) break;
        startup.FirstFrame();
    }
    std::string error;
    if (!app.SaveScreenshot(opt.screenshot, error)) {
        fmt::print(stderr, "torvane: screenshot: {}\n", error);
        return 1;
    }
    fmt::print("torvane: wrote {} ({}x{}, {} frames)\n", opt.screenshot, app.windowWidth(), app.windowHeight(), frames);
    return 0;
}

// The newcomer's path in a real window, on the wall clock: the driver's clicks go through the
// window's event queue. Exit 0 when every step was reached.
int RunNewcomer(const Options& opt) {
    engine::WallClock clock;
    engine::Engine eng(clock);
    engine::DesktopApp app;
    if (!OpenWindow(opt, app, {})) return 1;
    std::string picture;
    const NewcomerPath::Hands hands = opt.input == "keyboard"  ? NewcomerPath::Hands::Keyboard
                                      : opt.input == "gamepad" ? NewcomerPath::Hands::Gamepad
                                                               : NewcomerPath::Hands::Mouse;
    NewcomerPath path([&picture](const std::string& name) { picture = name; }, hands);
    for (bool more = true; more;) {
        more = path.Frame();
        const std::string shot = std::exchange(picture, {});
        if (!shot.empty()) app.RequestCapture();
        if (!app.Frame(eng)) break;
        std::string error;
        if (!shot.empty() && !app.SaveScreenshot(opt.newcomer + "/" + shot + ".png", error))
            fmt::print(stderr, "torvane: screenshot: {}\n", error);
    }
    const bool saved = engine::PlayerPrefs::Save();
    return path.succeeded() && saved ? 0 : 1;
}

int RunWindow(const Options& opt) {
    engine::WallClock clock;
    engine::Engine eng(clock);
    engine::DesktopApp app;
    if (!OpenWindow(opt, app, {})) return 1;
    for (int frame = 0;; ++frame) {
        for (const auto& [name, at] : opt.clicks)
            if (at == frame) Click(name);
        if (!app.Frame(eng)) break;
        startup.FirstFrame();
        if (frame == opt.rocketAt) PressRocketSkill();
        if (opt.frames >= 0 && frame + 1 >= opt.frames) break;
    }
    return engine::PlayerPrefs::Save() ? 0 : 1;
}
}  // namespace

namespace {
// An empty data folder for one run, removed with everything in it when the run ends.
class ScratchDataFolder {
public:
    ScratchDataFolder() = default;
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    ~ScratchDataFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    bool Make() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "torvane-run-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) return false;
        path_ = pattern;
        engine::Application::SetDataPathOverride(path_);
        return true;
    }

private:
    std::string path_;
};
}  // namespace

int Run(const Options& opt) {
    startup.Start(opt.startupTime);
    if (opt.help) {
        PrintHelp();
        return 0;
    }
    if (!CheckContentFolder()) return 1;
    try {
        if (opt.validateContent) return ValidateContent();
        if (!opt.dataDir.empty()) engine::Application::SetDataPathOverride(opt.dataDir);
        // A bot or monkey run never plays on the player's own progress: without a data folder of its own
        // it starts from an empty store (as a replay must, to play out the same) and drops it after.
        ScratchDataFolder scratch;
        if (opt.dataDir.empty() && (opt.autoplay || !opt.replay.empty() || opt.monkey) && !scratch.Make()) {
            fmt::print(stderr, "torvane: cannot make a data folder for the run in {}\n",
                       std::filesystem::temp_directory_path().string());
            return 1;
        }
        if (opt.saveDump) return RunSaveDump(opt);
        // Tables that would stall or crash a battle, or mint Gold in the lab, stop the game here
        // with the content check's own message rather than somewhere in play.
        game::DataTableCheck::RequireForRun();
        // The secure store's settings are read once, before any scene can touch saved progress,
        // so a broken settings file stops the game with a clear message instead of mid-run.
        game::SecurityPlayerPrefs::codec();
        // The store too: one that cannot be read, or a data folder another game holds, is
        // reported before play; the run then saves nothing and ends with exit 1.
        engine::PlayerPrefs::Status();
        uint32_t seed = opt.seed ? *opt.seed : opt.monkey ? *opt.monkey : 1u;
        engine::Random::InitState(seed);
        game::SaveLabData::developer = opt.developer;
        if (opt.autoplay || !opt.replay.empty()) return RunAutoplay(opt);
        if (opt.monkey) return RunMonkey(opt);
        if (opt.headless) return RunHeadless(opt, seed);
        if (!opt.screenshot.empty()) return RunScreenshot(opt);
        if (!opt.newcomer.empty()) return RunNewcomer(opt);
        return RunWindow(opt);
    } catch (const engine::ContentError& e) {
        // Broken content (a settings file, a table, a content file the checks could not read)
        // stops the game with its own message.
        fmt::print(stderr, "torvane: {}\n", e.what());
        return 1;
    }
}

}  // namespace torvane::app
