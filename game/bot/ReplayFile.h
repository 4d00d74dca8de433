#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/bot/PlayerOps.h"
#include "game/bot/RunSetup.h"

namespace game {

// A recorded run: what it was started with and every frame's operations. Stored as text,
// floats in hexadecimal so they read back bit for bit, closed by a checksum of everything
// before it; a file cut short, edited, or made by another build is refused. The checksum
// only tells damage apart: what the file says is checked as the command line is, every count
// is bounded and only a regular file of a bounded size is read.
struct ReplayFile {
    static constexpr const char* kMagic = "torvane replay 2";
    // Two days of frames: the longest run the command line asks for (100 stages, then a day of
    // the endless mode) with room to spare.
    static constexpr int64_t kMaxFrames = int64_t(48) * 3600 * 60;
    static constexpr size_t kMaxBytes = size_t(768) << 20;   // such a run's frames, at about 45 bytes each
    static constexpr int32_t kMaxAwaySeconds = 366 * 86400;  // per frame; the lab's longest wait is far less
    static constexpr int64_t kMaxAwayTotalSeconds = int64_t(100) * kMaxAwaySeconds;  // keeps the clock in range

    std::string build;
    RunSetup setup;
    std::vector<PlayerOps> frames;

    bool Write(const std::string& path, std::string& error) const;
    // Reads `path`; false with the reason in `error` (naming the file) when it is not a whole,
    // unaltered replay of this build.
    bool Read(const std::string& path, std::string& error);

    std::string Text() const;  // the file's content
    bool Parse(std::string_view text, std::string& error);
};

// This build's identity, written into replays.
const char* BuildId();

}  // namespace game
