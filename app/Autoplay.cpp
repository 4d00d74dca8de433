// --autoplay and --replay: the bot's run, its report and the run's closing hash.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <SDL2/SDL.h>
#include <fmt/core.h>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/SyntheticInput.h"
#include "game/bot/AutoplayRun.h"
#include "game/bot/BalanceReport.h"
#include "game/bot/RunHash.h"

namespace torvane::app {

namespace {
using WallClock = std::chrono::steady_clock;

double Seconds(WallClock::duration d) { return std::chrono::duration<double>(d).count(); }

// "stage N of M" on standard error after every stage, with the time so far and an estimate.
void PrintProgress(const game::AutoplayRun& run, WallClock::time_point start) {
    const game::StageRecord& r = run.stages().back();
    const int done = static_cast<int>(run.stages().size());
    const int planned = std::max(run.stagesPlanned(), done);
    const double elapsed = Seconds(WallClock::now() - start);
    fmt::print(stderr,
               "autoplay: stage {} of {} (stage {} {}, {:.0f} s game time), elapsed {:.1f} s, about {:.0f} s left\n",
               done, planned, r.grade, game::StageRecord::Name(r.outcome), r.gameSeconds, elapsed,
               elapsed / done * (planned - done));
}

bool WriteReport(const Options& opt, const game::AutoplayRun& run) {
    namespace fs = std::filesystem;
    // The report's folder is made when it is not there yet.
    std::error_code failed;
    if (!opt.reportDir.empty()) fs::create_directories(opt.reportDir, failed);
    if (failed) {
        fmt::print(stderr, "torvane: cannot make the report folder {}: {}\n", opt.reportDir, failed.message());
        return false;
    }
    const std::string csv = (fs::path(opt.reportDir) / "balance.csv").string();
    const std::string svg = (fs::path(opt.reportDir) / "balance.svg").string();
    game::BalanceReport report;
    std::string error;
    // A broken earlier report is replaced, not merged.
    if (!report.Load(csv, error)) fmt::print(stderr, "torvane: {}; writing a new one\n", error);
    report.Replace(run.config().setup.skill, run.stages());
    if (report.WriteCsv(csv, error) && report.WriteSvg(svg, error)) return true;
    fmt::print(stderr, "torvane: {}\n", error);
    return false;
}
}  // namespace

int RunAutoplay(const Options& opt) {
    game::AutoplayConfig config;
    config.setup = AutoplaySetup(opt);
    config.recordPath = opt.record;
    config.replayPath = opt.replay;
    config.checkStore = opt.checkStore;
    if (opt.frames > 0 && opt.replay.empty()) config.maxFrames = opt.frames;

    engine::ManualClock clock;
    engine::Engine eng(clock);
    RegisterContent();
    game::AutoplayRun run(config);
    std::string error;
    if (!run.Start(error)) {
        fmt::print(stderr, "torvane: {}\n", error);
        return 1;
    }
    // Keys, the mouse and a gamepad reach the game through a window's event queue, so those
    // runs have one even headless: hidden, drawing nothing, on a driver that needs no display.
    const game::BotDevice device = game::BotDeviceNamed(opt.input).value_or(game::BotDevice::Touch);
    const bool window = !opt.headless || device != game::BotDevice::Touch;
    engine::DesktopApp app;
    std::unique_ptr<engine::SyntheticInput> devices;
    if (window) {
        // A person watches at the game's own pace; the steps stay the fixed ones.
        engine::DesktopApp::Config cfg;
        cfg.width = opt.width;
        cfg.height = opt.height;
        if (opt.headless) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // SDL_VIDEODRIVER still picks another
            cfg.hidden = true;
            cfg.draw = false;
            cfg.sound = false;
            cfg.limitFrameRate = false;
        }
        if (!app.Open(cfg, error)) {
            fmt::print(stderr, "torvane: {}\n", error);
            return 1;
        }
    }
    if (device != game::BotDevice::Touch) {
        devices = std::make_unique<engine::SyntheticInput>(app.windowId());
        auto applier = std::make_unique<game::DeviceOpsApplier>(device, *devices);
        if (!applier->Start(error)) {
            fmt::print(stderr, "torvane: {}\n", error);
            return 1;
        }
        run.UseDevice(std::move(applier));
    }
    const auto start = WallClock::now();
    size_t reported = 0;
    bool windowOpen = true;
    while (!run.done() && windowOpen) {
        run.BeforeStep();
        if (run.done()) break;
        clock.Advance(game::AutoplayRun::kDt);
        if (!window)
            eng.Step();
        else
            windowOpen = app.Frame(eng);
        run.AfterStep();
        if (run.stages().size() != reported) {
            reported = run.stages().size();
            PrintProgress(run, start);
        } else if (run.frame() % (60 * 60 * 60) == 0) {
            // A long stage (the endless mode) still shows it is moving.
            fmt::print(stderr, "autoplay: {:.0f} min of game time, elapsed {:.1f} s\n", double(run.frame()) / 3600.0,
                       Seconds(WallClock::now() - start));
        }
    }
    bool ok = run.Finish(error);
    if (!ok) fmt::print(stderr, "torvane: {}\n", error);
    if (!engine::PlayerPrefs::Save()) ok = false;  // the store said why
    for (const std::string& fault : run.faults()) fmt::print(stderr, "torvane: {}\n", fault);
    if (!run.faults().empty()) ok = false;
    if (!run.replaying() && !WriteReport(opt, run)) ok = false;
    const double real = Seconds(WallClock::now() - start);
    const double game = double(run.frame()) * game::AutoplayRun::kDt;
    fmt::print("{}; {:.1f} s real time, {:.0f}x real time\n",
               game::BalanceReport::Summary(run.config().setup.skill, run.stages()), real, real > 0 ? game / real : 0.0);
    fmt::print("torvane: run hash {:016x} ({} frames)\n", game::RunHash::OfGame(), run.frame());
    return ok ? 0 : 1;
}

}  // namespace torvane::app
