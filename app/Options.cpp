/*
 * Turns the command line into an Options value and refuses combinations that cannot run together.
 * ParseOptions first walks the arguments one by one, checking each value by itself, and then
 * checks the options against each other, since they may come in any order. For an autoplay run it
 * builds the same game::RunSetup that AutoplaySetup gives its callers and asks that setup for a
 * fault. Refusals go to standard error with a false return, while the help text goes to standard
 * output.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include <fmt/core.h>

#include "game/bot/RunSetup.h"

namespace torvane::app {

namespace {
// The stage limits are written out in this text, while the error messages below take theirs from
// RunSetup. A change of RunSetup's limits has to be carried over here and into PrintHelp by hand.
constexpr const char* kAutoplayUsage =
    "usage: torvane --autoplay [--headless] [--stage A] [--to B] [--skill novice|average|expert] "
    "[--endless-minutes M] [--clock yyyy-MM-ddTHH:mm:ss] [--input touch|keyboard|gamepad] [--record FILE] "
    "[--report-dir D] [--check-store] "
    "| --replay FILE (1 <= A <= B <= 100; A = 101 alone: the endless mode)";

using game::ParseNumber;
using game::RunSetup;
}  // namespace

void PrintHelp() {
    // The whole text is one fmt format string: its single {} takes the default clock from a fresh
    // Options, so that default is not written twice. A literal brace added to the text would have
    // to be doubled.
    fmt::print(
        "Usage: torvane [options]\n"
        "\n"
        "  --headless          run without a window, sound or input\n"
        "  --frames N          stop after N frames (headless frames are 1/60 s each)\n"
        "  --seed S            seed the game's random generator (a run is reproducible from it)\n"
        "  --data-dir D        keep saved progress in D instead of the user's data folder\n"
        "  --stage G           play the battle at stage G (1-100, 101 the endless mode)\n"
        "  --scene NAME        start the scene NAME (\"Demo\" shows the engine on its own)\n"
        "  --screenshot FILE   render --frames N frames (default 60) in a hidden window, write a PNG, exit\n"
        "  --click NAME@N      click the button object NAME before frame N, as a touch would (repeatable)\n"
        "  --newcomer DIR      play a newcomer's first session in the window by synthesised clicks, with\n"
        "                      pictures of the menu, stage list and result in DIR; exit 0 when it all worked;\n"
        "                      with --input keyboard|gamepad by keys or the gamepad alone, through the focus\n"
        "                      navigation\n"
        "  --monkey SEED       make --actions N (default 2000) seeded random clicks, drags, wheel turns, keys\n"
        "                      and gamepad presses in a hidden window on 1/60 s frames; exit 1 with the\n"
        "                      seed and the last actions on an exception, a lock or a store not saved\n"
        "  --size WxH          window size (default 1280x720)\n"
        "  --rocket-at N       at frame N of the battle, face the thickest crowd and press the rocket skill\n"
        "  --save-dump         print the saved progress (of --data-dir D) as JSON and exit; changes nothing\n"
        "  --startup-time      print how long the start took up to the end of the first frame\n"
        "  --developer         show the lab's developer resets and shortcuts\n"
        "  --validate-content  check the tables, texts and templates and exit (0 sound, 1 broken)\n"
        "  --autoplay          the bot plays from --stage (default 1) to --to B (default 100), then the\n"
        "                      endless mode for --endless-minutes M; --skill novice|average|expert;\n"
        "                      --clock yyyy-MM-ddTHH:mm:ss starts the date-time clock (default {});\n"
        "                      --record FILE keeps every frame's operations; --report-dir D takes\n"
        "                      balance.csv and balance.svg (default the current folder; made if missing);\n"
        "                      --check-store reads the store back after every stage;\n"
        "                      --input touch|keyboard|gamepad: the device it plays through (default\n"
        "                      touch; keyboard and gamepad events go through a window, a hidden one\n"
        "                      with --headless; recording is for touch runs)\n"
        "  --replay FILE       plays a recorded run back; it ends, as autoplay does, with the run's hash\n"
        "  --help              show this text\n"
        "\n"
        "Environment: TORVANE_DATA_DIR (data folder), TORVANE_CONTENT_DIR (content folder),\n"
        "TORVANE_OFFLINE=1 (report no internet connection),\n"
        "TORVANE_SECURE_STORE_CONFIG (the secure store's settings file).\n",
        Options{}.clock);
}

namespace {
// The usage text is passed as an argument, not as the format string, so braces in it would print
// as they are.
void PrintAutoplayUsage() { fmt::print(stderr, "{}\n", kAutoplayUsage); }
}  // namespace

// Fills in what the options leave open. Without --stage and --to the run goes from 1 to
// RunSetup::kLastStage. With --stage 30 it goes from 30 to kLastStage. With --stage 101 the
// std::max lifts the end to 101 too, so the start never lies past a defaulted end. An explicit
// --to is taken as it stands, even below the start; Fault() judges the pair in ParseOptions.
game::RunSetup AutoplaySetup(const Options& opt) {
    game::RunSetup setup;
    // Without --seed the setup keeps the seed it was constructed with.
    if (opt.seed) setup.seed = *opt.seed;
    setup.fromStage = opt.stage > 0 ? opt.stage : 1;
    // --stage 101 alone plays the endless mode only.
    setup.toStage = opt.toStage > 0 ? opt.toStage : std::max(setup.fromStage, RunSetup::kLastStage);
    setup.skill = opt.skill;
    setup.endlessMinutes = opt.endlessMinutes;
    setup.clock = opt.clock;
    return setup;
}

// Expects `out` freshly constructed, because the checks after the loop compare it with the
// defaults of Options{}. It stops at the first error, and `out` may then be partly filled, even
// with the refused number, so a caller must not use it after false. An option given twice keeps
// its last value, except --click, which adds up. --help does not end the parsing: a bad option
// after it still gives false.
bool ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // An empty value is refused like a missing one: --data-dir "" would quietly fall back
        // to the player's own data folder.
        auto value = [&](std::string_view& v) {
            // The count is tested first because argv[argc] is a null pointer, which the second
            // test would otherwise dereference.
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                fmt::print(stderr, "torvane: {} needs a value (see --help)\n", a);
                return false;
            }
            // Moving `i` on keeps the loop from reading the value as an option. The value is taken
            // whatever it looks like: `--scene --headless` names a scene "--headless" and does not
            // turn headless on.
            v = argv[++i];
            return true;
        };
        // A view into argv, so nothing is copied until a branch stores the text as a std::string.
        std::string_view v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--validate-content") {
            out.validateContent = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.frames) || out.frames < 0) {
                fmt::print(stderr, "torvane: --frames wants a whole number of frames, not \"{}\"\n", v);
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Parsed into a local first, so that out.seed is set only by a good number. A seed of
            // 0 counts as given, which is different from no --seed.
            uint32_t s = 0;
            if (!ParseNumber(v, s)) {
                fmt::print(stderr, "torvane: --seed wants a number from 0 to 4294967295, not \"{}\"\n", v);
                return false;
            }
            out.seed = s;
        } else if (a == "--stage") {
            if (!value(v)) return false;
            // Only the stage by itself is checked here; whether it fits --to has to wait until
            // both have been read.
            if (!ParseNumber(v, out.stage) || !RunSetup::IsFirstStage(out.stage)) {
                fmt::print(stderr, "torvane: --stage wants a stage from 1 to {}, not \"{}\"\n", RunSetup::kEndlessStage,
                           v);
                PrintAutoplayUsage();
                return false;
            }
        } else if (a == "--scene") {
            if (!value(v)) return false;
            out.scene = std::string(v);
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            out.screenshot = std::string(v);
        } else if (a == "--newcomer") {
            if (!value(v)) return false;
            out.newcomer = std::string(v);
        } else if (a == "--monkey") {
            if (!value(v)) return false;
            uint32_t s = 0;
            if (!ParseNumber(v, s)) {
                fmt::print(stderr, "torvane: --monkey wants a seed from 0 to 4294967295, not \"{}\"\n", v);
                return false;
            }
            out.monkey = s;
        } else if (a == "--actions") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.actions) || out.actions < 1) {
                fmt::print(stderr, "torvane: --actions wants a number of actions above 0, not \"{}\"\n", v);
                return false;
            }
        } else if (a == "--click") {
            if (!value(v)) return false;
            // The last @ splits the value, so an object name may contain one: "a@b@30" clicks
            // "a@b" before frame 30.
            auto at = v.rfind('@');
            int frame = 0;
            // The npos test has to come before the substr: npos + 1 wraps to 0, and a plain "30"
            // would pass as an object "30" at frame 30. An @ in first place would leave the name
            // empty.
            if (at == std::string_view::npos || at == 0 || !ParseNumber(v.substr(at + 1), frame) || frame < 0) {
                fmt::print(stderr, "torvane: --click wants NAME@FRAME, not \"{}\"\n", v);
                return false;
            }
            // Clicks are kept in command line order, not sorted by frame.
            out.clicks.emplace_back(std::string(v.substr(0, at)), frame);
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            // For "1280x720" the x is at 4, so the width is read from the first four characters
            // and the height from position 5 on. Only a small x separates them. The npos test
            // comes first here for the same reason as in --click.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), out.width) ||
                !ParseNumber(v.substr(x + 1), out.height) || out.width < 64 || out.height < 64 || out.width > 8192 ||
                out.height > 8192) {
                fmt::print(stderr, "torvane: --size wants WIDTHxHEIGHT from 64x64 to 8192x8192, not \"{}\"\n", v);
                return false;
            }
        } else if (a == "--rocket-at") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.rocketAt) || out.rocketAt < 0) {
                fmt::print(stderr, "torvane: --rocket-at wants a frame number, not \"{}\"\n", v);
                return false;
            }
        } else if (a == "--developer") {
            out.developer = true;
        } else if (a == "--startup-time") {
            out.startupTime = true;
        } else if (a == "--save-dump") {
            out.saveDump = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--check-store") {
            out.checkStore = true;
        } else if (a == "--to") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.toStage) || !RunSetup::IsLastStage(out.toStage)) {
                fmt::print(stderr, "torvane: --to wants a stage from 1 to {}, not \"{}\"\n", RunSetup::kLastStage, v);
                PrintAutoplayUsage();
                return false;
            }
        } else if (a == "--skill") {
            if (!value(v)) return false;
            if (!RunSetup::IsSkill(v)) {
                fmt::print(stderr, "torvane: unknown skill level \"{}\"\n", v);
                PrintAutoplayUsage();
                return false;
            }
            out.skill = std::string(v);
        } else if (a == "--endless-minutes") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.endlessMinutes) || !RunSetup::IsEndlessMinutes(out.endlessMinutes)) {
                fmt::print(stderr, "torvane: --endless-minutes wants minutes from 0 to {}, not \"{}\"\n",
                           RunSetup::kMaxEndlessMinutes, v);
                PrintAutoplayUsage();
                return false;
            }
        } else if (a == "--clock") {
            if (!value(v)) return false;
            // Stored unchecked; an autoplay run has its clock judged by Fault() after the loop.
            out.clock = std::string(v);
        } else if (a == "--input") {
            if (!value(v)) return false;
            if (v != "touch" && v != "keyboard" && v != "gamepad") {
                fmt::print(stderr, "torvane: --input wants touch, keyboard or gamepad, not \"{}\"\n", v);
                PrintAutoplayUsage();
                return false;
            }
            out.input = std::string(v);
        } else if (a == "--record") {
            if (!value(v)) return false;
            out.record = std::string(v);
        } else if (a == "--replay") {
            if (!value(v)) return false;
            out.replay = std::string(v);
        } else if (a == "--report-dir") {
            if (!value(v)) return false;
            out.reportDir = std::string(v);
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = std::string(v);
        } else {
            fmt::print(stderr, "torvane: unknown option \"{}\" (see --help)\n", a);
            return false;
        }
    }
    // Recognises bot options by values that differ from the defaults, so a new one needs a default
    // that can be told from a given value. --input is let through when --newcomer is there,
    // because the newcomer's path can also be walked by keyboard or gamepad: `--newcomer out
    // --input gamepad` passes without --autoplay.
    const bool botOptions = out.toStage || out.skill != Options{}.skill || out.endlessMinutes > 0 ||
                            !out.record.empty() || out.checkStore ||
                            (out.input != Options{}.input && out.newcomer.empty());
    if (botOptions && !out.autoplay) {
        fmt::print(stderr,
                   "torvane: --to, --skill, --endless-minutes, --input, --record and --check-store go with --autoplay\n");
        PrintAutoplayUsage();
        return false;
    }
    if (out.autoplay && !out.replay.empty()) {
        fmt::print(stderr, "torvane: --autoplay plays, --replay plays back: one of them\n");
        PrintAutoplayUsage();
        return false;
    }
    // A recording holds touch operations only; a keyboard or gamepad run would replay as touches.
    if (!out.record.empty() && out.input != "touch") {
        fmt::print(stderr, "torvane: --record keeps touch runs only, not --input {}\n", out.input);
        PrintAutoplayUsage();
        return false;
    }
    // The run as a whole (stage order, the clock) is held to what a replay's header is.
    if (out.autoplay) {
        // Has to come after the loop, when both ends of the run are known: `--stage 50 --to 20`
        // passes each option's own check and is refused here. An empty string means no fault.
        if (std::string fault = AutoplaySetup(out).Fault(); !fault.empty()) {
            fmt::print(stderr, "torvane: {}\n", fault);
            PrintAutoplayUsage();
            return false;
        }
    }
    // Tests whether a seed was given, not its value, so --monkey 0 is held to this as well.
    if (out.monkey &&
        (out.headless || out.autoplay || !out.replay.empty() || !out.screenshot.empty() || !out.newcomer.empty())) {
        fmt::print(stderr,
                   "torvane: --monkey plays on its own window: not with --headless, --autoplay, --replay, "
                   "--screenshot or --newcomer\n");
        return false;
    }
    if (!out.screenshot.empty() && out.headless) {
        fmt::print(stderr, "torvane: --screenshot draws a frame, which --headless does not\n");
        return false;
    }
    // Also reached with --help, so the caller has to look at out.help before it starts anything.
    return true;
}

}  // namespace torvane::app
