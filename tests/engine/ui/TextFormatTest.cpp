/*
 * Checks how numbers are turned into text by a pattern and how numbered placeholders in a format
 * string are filled in. The first test runs a table of values through TextFormat::Number, picking
 * the integer or the floating-point overload for each row; the second passes mixed arguments to
 * TextFormat::Format, where a placeholder may also carry a pattern or a width. The results are
 * compared as exact strings.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/TextFormat.h"

using engine::TextFormat;

namespace {

TEST(TextFormatTest, NumberPatterns) {
    struct Case {
        // Holds the integer rows exactly too: the largest in magnitude, -9223372036854775808, is a
        // power of two, so the later cast to int64_t loses nothing.
        double value;
        // Picks the overload: 12 with "0.0" is passed as an int64_t, while 3 with "###.####" stays
        // a double.
        bool integer;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {999, true, "n0", "999"},
        {999999, true, "n0", "999,999"},
        {1234567, true, "N0", "1,234,567"},
        {-1234, true, "n0", "-1,234"},
        {1234.5, false, "N2", "1,234.50"},
        {1500000 / 1000, true, "0K", "1500K"},        // NOLINT(bugprone-integer-division): exact
        {2000000000 / 1000000, true, "0M", "2000M"},  // NOLINT(bugprone-integer-division): exact
        {3, true, "0B", "3B"},
        {3, true, "0/6", "3/6"},
        {25, true, "+0", "+25"},
        {7, true, "D2", "07"},
        {123, true, "D2", "123"},
        {7, true, "00", "07"},
        {3.14159, false, "0.0", "3.1"},
        {2.96, false, "0.0", "3.0"},
        {0.5, false, "###.####", ".5"},
        {12.345678, false, "###.####", "12.3457"},
        {3, false, "###.####", "3"},
        {0.25, false, "0%", "25%"},
        {1.5, false, "F1", "1.5"},
        // exact halves round away from zero; carries run into the whole part
        {2.5, false, "0", "3"},
        {-2.5, false, "0", "-3"},
        {0.125, false, "0.00", "0.13"},
        {1.25, false, "F1", "1.3"},
        {999.95, false, "N1", "1,000.0"},
        {9.96, false, "0.0", "10.0"},
        {42, true, "", "42"},
        {12345, true, "#,##0", "12,345"},
        // whole numbers still show the decimals a pattern asks for
        {12, true, "0.0", "12.0"},
        {-5, true, "#,##0.00", "-5.00"},
        {0, true, "0.0", "0.0"},
        // zero, negatives and the extremes
        {0, true, "D2", "00"},
        {-7, true, "D2", "-07"},
        {-2147483648.0, true, "n0", "-2,147,483,648"},
        {-9223372036854775808.0, true, "D2", "-9223372036854775808"},
        {-0.04, false, "0.0", "0.0"},
        {1e20, false, "D2", "100000000000000000000"},
        {-3e19, false, "D", "-30000000000000000000"},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the whole table shares one EXPECT_EQ.
        SCOPED_TRACE(testing::Message() << c.value << " '" << c.pattern << "'");
        std::string got =
            c.integer ? TextFormat::Number(int64_t(c.value), c.pattern) : TextFormat::Number(c.value, c.pattern);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(TextFormatTest, CompositeFormatting) {
    EXPECT_EQ(TextFormat::Format("{0}:{1}", 5, "x"), "5:x");
    EXPECT_EQ(TextFormat::Format("{1} before {0}", "a", "b"), "b before a");
    EXPECT_EQ(TextFormat::Format("Stage {0:D3}", 7), "Stage 007");
    // One pattern serves an int and a double alike: 3 gives 03 and 9.0 gives 09.
    EXPECT_EQ(TextFormat::Format("{0:00}:{1:00}", 3, 9.0), "03:09");
    EXPECT_EQ(TextFormat::Format("{0:0.0}s", 3), "3.0s");
    EXPECT_EQ(TextFormat::Format("{0} x {1}[Default]", 1920, 1080), "1920 x 1080[Default]");
    EXPECT_EQ(TextFormat::Format("Gold {0:n0}", 1234567), "Gold 1,234,567");
    // Doubled braces come out as single ones and take no argument. A width of 4 pads the 7 on the
    // left, -4 pads it on the right.
    EXPECT_EQ(TextFormat::Format("{{0}} {0,4}|{0,-4}|", 7), "{0}    7|7   |");
    // Placeholders without an argument, or malformed, stay as written.
    EXPECT_EQ(TextFormat::Format("{0} and {1}", 1), "1 and {1}");
    EXPECT_EQ(TextFormat::Format("{x} {", 1), "{x} {");
    EXPECT_EQ(TextFormat::Format("Loading{0}", 12), "Loading12");
}

}  // namespace
