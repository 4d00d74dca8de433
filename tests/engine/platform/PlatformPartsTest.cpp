#include <gtest/gtest.h>

#include "engine/platform/AudioOutput.h"
#include "engine/platform/FontAtlas.h"
#include "engine/platform/FrameLimiter.h"

using namespace engine;

namespace {

TEST(FrameLimiterTest, HoldsTheRateWithoutDriftAndRestartsWhenLate) {
    FrameLimiter l;
    const double p = 1.0 / 60.0;
    EXPECT_EQ(l.Delay(10.0, 60), 0.0);                            // first frame
    EXPECT_NEAR(l.Delay(10.004, 60), p - 0.004, 1e-9);            // quick frame waits out the period
    EXPECT_NEAR(l.Delay(10.0 + p + 0.010, 60), p - 0.010, 1e-9);  // measured from the due time
    EXPECT_EQ(l.Delay(10.0 + 2 * p + 0.020, 60), 0.0);            // a little late: no wait
    EXPECT_EQ(l.Delay(11.0, 60), 0.0);                            // far behind: start over
    EXPECT_NEAR(l.Delay(11.001, 30), 1.0 / 30 - 0.001, 1e-9);
    EXPECT_EQ(l.Delay(12.0, 0), 0.0);  // unlimited
}

TEST(AudioOutputTest, QueuesUpToTheLeadTime) {
    EXPECT_EQ(AudioOutput::FramesToQueue(0, 0.06, 48000), 2880);
    EXPECT_EQ(AudioOutput::FramesToQueue(1000, 0.06, 48000), 1880);
    EXPECT_EQ(AudioOutput::FramesToQueue(5000, 0.06, 48000), 0);
}

TEST(FontAtlasTest, SystemFontsCoverTheFourScripts) {
    FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(FontAtlas::DefaultFonts(), error)) << error;
    for (char32_t c : {U'A', U'Ж', U'한', U'カ', U'ヴ'}) EXPECT_GE(atlas.FontFor(c), 0) << uint32_t(c);
    EXPECT_EQ(atlas.FontFor(U'A'), 0);   // Latin from the first font
    EXPECT_EQ(atlas.FontFor(U'한'), 1);  // Hangul from the fallback
    // Glyphs land in the atlas with ink.
    const auto& g = atlas.Get(U'한', 32);
    ASSERT_TRUE(g.valid);
    EXPECT_GT(g.size.x, 10);
    int ink = 0;
    for (uint8_t v : atlas.pixels()) ink += v > 128;
    EXPECT_GT(ink, 50);
    float w = atlas.LineWidth("Torvane", 20), wide = atlas.LineWidth("Torvane", 40);
    EXPECT_GT(w, 40);
    EXPECT_NEAR(wide, 2 * w, w * 0.1f);
    EXPECT_NEAR(atlas.LineWidth("\xFF", 20), atlas.LineWidth("\xEF\xBF\xBD", 20), 1e-3f);  // bad bytes: U+FFFD
    // A character no font has is drawn as U+FFFD too, not as a font's empty-glyph box.
    const auto& missing = atlas.Get(U'\U0010FFFD', 32);
    const auto& replacement = atlas.Get(U'\uFFFD', 32);
    EXPECT_EQ(missing.advance, replacement.advance);
    EXPECT_EQ(missing.size, replacement.size);
}

TEST(FontAtlasTest, AMissingFontNamesItsPackage) {
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Load({{"/nonexistent/NoSuch.ttf", "fonts-nosuch"}}, error));
    EXPECT_NE(error.find("fonts-nosuch"), std::string::npos) << error;
}

}  // namespace
