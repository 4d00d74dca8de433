#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A wall-clock instant to the second. Stored texts keep the local (or, where asked, UTC)
// wall time; values compare as instants, so a change of summer time cannot reorder them.
using DateTime = std::chrono::sys_seconds;

// The one place stored date-times are written and read. The text form is
// "yyyy-MM-dd HH:mm:ss": the short date, one space, the long time.
struct DateTimeText {
    // The smallest date-time: no period set.
    static constexpr DateTime MinValue = DateTime(std::chrono::seconds::min());

    // The current wall-clock time, or the one set: a deterministic run drives the clock from
    // its game time so waiting periods play out the same in every run.
    static DateTime Now();
    static void SetNow(std::optional<DateTime> now);
    static void SetNowForTest(std::optional<DateTime> now) { SetNow(now); }

    static std::string ToLocalText(DateTime t);  // empty for a time the calendar cannot show
    // The last second the local text can hold (the end of year 9999 here, or sooner).
    static DateTime LatestLocal();
    static std::optional<DateTime> ParseLocal(std::string_view text);
    static std::string ToUtcText(DateTime t);
    static std::optional<DateTime> ParseUtc(std::string_view text);
    static std::string LocalShortDate(DateTime t);  // "yyyy-MM-dd"
};

}  // namespace game
