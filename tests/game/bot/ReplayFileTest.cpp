/*
 * Checks that a recorded run survives the trip through its text form, and that text which no
 * longer matches the recording is refused with a telling reason. Both tests start from the run
 * Sample() builds: Text() writes it out, and Parse() either fills a second object or returns false
 * and sets the error string.
 */
#include <string>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "game/bot/ReplayFile.h"
#include "game/bot/RunHash.h"

namespace {

game::ReplayFile Sample() {
    game::ReplayFile r;
    r.build = game::BuildId();
    r.setup.seed = 77;
    r.setup.fromStage = 20;
    r.setup.toStage = 24;
    r.setup.skill = "expert";
    r.setup.endlessMinutes = 2.5;
    game::PlayerOps a;
    // These floats need many digits in print, so a writer that rounds them changes the value and
    // fails the frame comparison.
    a.move = {0.1f, -1.0f / 3.0f};
    a.look = {123.456f, -0.000123f};
    a.fire = a.kick = a.stim = true;
    game::PlayerOps b;
    b.SetButton("lab:w3:up");
    b.reload = b.toggleWeapon = b.back = true;
    b.awaySeconds = 18290;
    r.frames = {a, b, game::PlayerOps{}};
    return r;
}

TEST(ReplayFile, ReadsBackEveryFrameBitForBit) {
    const game::ReplayFile in = Sample();
    game::ReplayFile out;
    std::string error;
    ASSERT_TRUE(out.Parse(in.Text(), error)) << error;
    EXPECT_EQ(out.setup.seed, 77u);
    EXPECT_EQ(out.setup.fromStage, 20);
    EXPECT_EQ(out.setup.toStage, 24);
    EXPECT_EQ(out.setup.skill, "expert");
    EXPECT_EQ(out.setup.endlessMinutes, 2.5);
    EXPECT_EQ(out.setup.clock, in.setup.clock);
    ASSERT_EQ(out.frames.size(), in.frames.size());
    for (size_t i = 0; i < in.frames.size(); ++i) EXPECT_TRUE(out.frames[i] == in.frames[i]) << "frame " << i;
    EXPECT_EQ(out.frames[1].buttonName(), "lab:w3:up");
    EXPECT_EQ(out.frames[1].awaySeconds, 18290);
}

// Every way a file can stop being the run it recorded is refused, with the reason.
TEST(ReplayFile, RefusesCutEditedAndForeignFiles) {
    const std::string text = Sample().Text();
    game::ReplayFile other = Sample();
    other.build = "another-build";
    // A header that announces a frame more than follow, under a checksum that fits.
    std::string longer = text.substr(0, text.rfind("checksum "));
    longer.replace(longer.find("frames 3"), 8, "frames 4");
    // The sum covers the text before its own line and is worked out before the append. With the
    // old sum left in place Parse() would report the mismatch instead of the frame count.
    longer += fmt::format("checksum {:016x}\n", game::RunHash::Fnv1a(longer));
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    std::string flipped = text;
    // Flipping the lowest bit turns an ASCII digit into its neighbour, 6 into 7 or 7 into 6, so
    // the line keeps its length.
    flipped[flipped.find(" - 0\n") - 1] ^= 1;  // one digit of a frame
    const Case cases[] = {
        {"cut short", text.substr(0, text.size() / 2), "no checksum"},
        {"last line cut", text.substr(0, text.rfind("checksum ")), "no checksum"},
        {"one frame edited", flipped, "checksum does not match"},
        {"another build", other.Text(), "recorded by build another-build"},
        {"frames missing", longer, "holds 3 frames of the 4"},
        {"empty", "", "no checksum"},
    };
    for (const Case& c : cases) {
        game::ReplayFile r;
        std::string error;
        EXPECT_FALSE(r.Parse(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
