#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "game/persistence/DateTimeText.h"

namespace game {

// What a run is started with; a replay keeps it so the run starts again the same way. The
// command line and a replay's header are held to the same limits, here: a replay's checksum is
// no seal (anyone can recompute it), so what it says is taken no more on trust than a typed option.
struct RunSetup {
    static constexpr int kLastStage = 100;
    static constexpr int kEndlessStage = 101;  // alone: the endless mode only
    static constexpr double kMaxEndlessMinutes = 24 * 60;

    uint32_t seed = 1;
    std::string clock = "2026-01-01T12:00:00";  // the date-time clock's start, "yyyy-MM-ddTHH:mm:ss"
    int fromStage = 1, toStage = 100;
    std::string skill = "average";
    double endlessMinutes = 0.0;  // after stage 100, when the run reaches it

    static bool IsFirstStage(int stage) { return stage >= 1 && stage <= kEndlessStage; }
    static bool IsLastStage(int stage) { return stage >= 1 && stage <= kLastStage; }
    static bool IsSkill(std::string_view name);
    static bool IsEndlessMinutes(double minutes) { return minutes >= 0.0 && minutes <= kMaxEndlessMinutes; }
    static std::optional<DateTime> ParseClock(std::string_view text);

    // Empty when a run can start with this, else what is wrong with it.
    std::string Fault() const;
};

// A number that is the whole text: no blanks, no "+", nothing after it.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

}  // namespace game
