/*
 * Checks that date text converts exactly in UTC, comes back unchanged in local time and is refused
 * in any other form. UTC results are pinned to fixed second counts, while local results are
 * compared only with each other, since their text depends on the machine's time zone.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "game/persistence/DateTimeText.h"

using game::DateTime;
using game::DateTimeText;

namespace {

TEST(DateTimeText, UtcTextIsExact) {
    // These are zero, a leap day in a century year, and the first second beyond a signed 32-bit
    // count.
    const std::pair<const char*, int64_t> cases[] = {{"1970-01-01 00:00:00", 0},
                                                     {"2000-02-29 12:34:56", 951827696},
                                                     {"2038-01-19 03:14:08", 2147483648LL}};
    for (auto [text, secs] : cases) {
        auto t = DateTimeText::ParseUtc(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(t->time_since_epoch().count(), secs);
        EXPECT_EQ(DateTimeText::ToUtcText(*t), text);
    }
}

TEST(DateTimeText, LocalTextRoundTrips) {
    const DateTime t = *DateTimeText::ParseUtc("2026-12-23 21:37:05");
    // The second moment is about half a year on, so zones with daylight saving time use both
    // offsets.
    for (auto d : {std::chrono::seconds(0), std::chrono::seconds(86400 * 180 + 7)}) {
        std::string text = DateTimeText::ToLocalText(t + d);
        EXPECT_EQ(DateTimeText::ParseLocal(text), t + d) << text;
        EXPECT_EQ(DateTimeText::LocalShortDate(t + d), text.substr(0, 10));
    }
}

TEST(DateTimeText, RejectsOtherText) {
    for (const char* bad : {"", "2026-02-30 10:00:00", "2026-13-01 10:00:00", "2026-1-01 10:00:00",
                            "2026-12-23T21:00:00", "2026-12-23 24:00:00", "2026-12-23 21:60:00", "2026-12-23 21:00:00 ",
                            "0000-01-01 00:00:00", "2026-12-23 21:00:0x"}) {
        EXPECT_FALSE(DateTimeText::ParseLocal(bad)) << bad;
        EXPECT_FALSE(DateTimeText::ParseUtc(bad)) << bad;
    }
    EXPECT_EQ(DateTimeText::ToLocalText(DateTimeText::MinValue), "");
}

}  // namespace
