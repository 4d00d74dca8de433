#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/bot/PlayerOps.h"

namespace game {

// What a run is started with; a replay keeps it so the run starts again the same way.
struct RunSetup {
    uint32_t seed = 1;
    std::string clock = "2026-01-01T12:00:00";  // the date-time clock's start, "yyyy-MM-ddTHH:mm:ss"
    int fromStage = 1, toStage = 100;
    std::string skill = "average";
    double endlessMinutes = 0.0;  // after stage 100, when the run reaches it
};

// A recorded run: what it was started with and every frame's operations. Stored as text,
// floats in hexadecimal so they read back bit for bit, closed by a checksum of everything
// before it; a file cut short, edited, or made by another build is refused.
struct ReplayFile {
    static constexpr const char* kMagic = "torvane replay 2";

    std::string build;
    RunSetup setup;
    std::vector<PlayerOps> frames;

    bool Write(const std::string& path, std::string& error) const;
    // Reads `path`; false with the reason in `error` (naming the file) when it is not a whole,
    // unaltered replay of this build.
    bool Read(const std::string& path, std::string& error);

    std::string Text() const;  // the file's content
    bool Parse(const std::string& text, std::string& error);
};

// This build's identity, written into replays.
const char* BuildId();

}  // namespace game
