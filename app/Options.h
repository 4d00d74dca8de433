#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torvane::app {

struct Options {
    bool help = false;
    bool headless = false;
    bool validateContent = false;
    int frames = -1;            // -1: run until quit
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string screenshot;     // write a PNG of the last frame here, then exit
    int stage = 0;              // headless battle at this stage (1-100, 101 endless); 0: as stored
    std::string scene;          // start this scene instead of the first registered one
    int width = 1280, height = 720;
    bool saveDump = false;      // print the saved progress as JSON and exit
    bool startupTime = false;   // print how long start-up took to the first frame
    int rocketAt = -1;          // press the rocket skill at this frame of a window or screenshot run
    bool developer = false;     // show the lab's developer resets and shortcuts
    // Window and screenshot runs: buttons (by object name) clicked before a frame, as a player would.
    std::vector<std::pair<std::string, int>> clicks;
    std::string newcomer;       // play the newcomer's path in the window, pictures in this folder

};

// Parses the command line; prints the problem and returns false on bad input.
bool ParseOptions(int argc, char** argv, Options& out);
void PrintHelp();
int Run(const Options& opt);
int RunSaveDump(const Options& opt);  // app/SaveDump.cpp

}  // namespace torvane::app
