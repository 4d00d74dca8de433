#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/bot/RunSetup.h"

namespace torvane::app {

struct Options {
    bool help = false;
    bool headless = false;
    bool validateContent = false;
    int frames = -1;  // -1: run until quit
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string screenshot;  // write a PNG of the last frame here, then exit
    int stage = 0;           // headless battle at this stage (1-100, 101 endless); 0: as stored
    std::string scene;       // start this scene instead of the first registered one
    int width = 1280, height = 720;
    bool saveDump = false;     // print the saved progress as JSON and exit
    bool startupTime = false;  // print how long start-up took to the first frame
    int rocketAt = -1;         // press the rocket skill at this frame of a window or screenshot run
    bool developer = false;    // show the lab's developer resets and shortcuts
    // Window and screenshot runs: buttons (by object name) clicked before a frame, as a player would.
    std::vector<std::pair<std::string, int>> clicks;
    std::string newcomer;            // play the newcomer's path in the window, pictures in this folder
    std::optional<uint32_t> monkey;  // seeded random input into a hidden window
    int actions = 2000;              // how many random actions a --monkey run makes


    // Autoplay: the bot plays from --stage to --to (then the endless mode), or a replay is played back.
    bool autoplay = false;
    int toStage = 0;  // 0: stage 100
    std::string skill = "average";
    double endlessMinutes = 0.0;
    std::string clock = "2026-01-01T12:00:00";  // the date-time clock's fixed start
    std::string record, replay;
    std::string reportDir = ".";  // balance.csv and balance.svg go here
    bool checkStore = false;      // read the store back after every stage
    std::string input = "touch";  // the device the bot plays through: touch, keyboard, gamepad
};

// Parses the command line; prints the problem and returns false on bad input.
bool ParseOptions(int argc, char** argv, Options& out);
void PrintHelp();
// What --autoplay starts with, from the options given.
game::RunSetup AutoplaySetup(const Options& opt);
int Run(const Options& opt);
int RunSaveDump(const Options& opt);  // app/SaveDump.cpp
int RunAutoplay(const Options& opt);  // app/Autoplay.cpp
int RunMonkey(const Options& opt);    // app/Monkey.cpp
// The game's content and texts, before any scene starts (app/Run.cpp).
void RegisterContent();

}  // namespace torvane::app
