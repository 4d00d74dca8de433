/*
 * Pins the exact text LabLabelFormat returns for plain numbers, Gold and lucky box counts, using
 * values on both sides of each change of format.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "game/lab/LabLabelFormat.h"

using game::LabLabelFormat;

namespace {

// The lowest int64_t is included because it has no positive counterpart, so negating it first
// would overflow.
TEST(LabLabelFormat, DigitGrouping) {
    const std::pair<int64_t, const char*> cases[] = {{0, "0"},
                                                     {999, "999"},
                                                     {1000, "1,000"},
                                                     {999999, "999,999"},
                                                     {-1234567, "-1,234,567"},
                                                     {std::numeric_limits<int64_t>::min(),
                                                      "-9,223,372,036,854,775,808"}};
    for (auto [v, text] : cases) EXPECT_EQ(LabLabelFormat::N0(v), text) << v;
}

// The rest is cut off, not rounded: 1234567 gives 1234K. Negative amounts stay written out in
// full.
TEST(LabLabelFormat, GoldSwitchesToThousandsAndMillions) {
    const std::pair<int64_t, const char*> cases[] = {{999999, "999,999"},     {1000000, "1000K"},
                                                     {1234567, "1234K"},      {999999999, "999999K"},
                                                     {1000000000, "1000M"},   {999999999999LL, "999999M"},
                                                     {-5000000, "-5,000,000"}};
    for (auto [v, text] : cases) EXPECT_EQ(LabLabelFormat::Gold(v), text) << v;
}

// The count is not capped at six.
TEST(LabLabelFormat, LuckyBoxOutOfSix) {
    EXPECT_EQ(LabLabelFormat::LuckyBox(0), "0/6");
    EXPECT_EQ(LabLabelFormat::LuckyBox(8), "8/6");
}

}  // namespace
