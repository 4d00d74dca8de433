#include <filesystem>
#include <fstream>
#include <iterator>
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

// The text with `from` replaced by `to` (the first time), sealed again with a fitting checksum,
// as anyone can: only the checks behind the checksum stand in the way.
std::string Resealed(std::string text, std::string_view from, std::string_view to) {
    text.resize(text.rfind("checksum "));
    const size_t at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "no \"" << from << "\" in the sample";
    else
        text.replace(at, from.size(), to);
    return text + fmt::format("checksum {:016x}\n", game::RunHash::Fnv1a(text));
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

// The checksum is no seal, so what the file says is held to the command line's limits and
// every count and value is bounded; each refusal names what is wrong.
TEST(ReplayFile, RefusesWhatTheCommandLineWouldAndUnboundedCounts) {
    const std::string text = Sample().Text();
    const std::string stages = "stages 20 24", frames = "frames 3", last = "0x0p+0 0x0p+0 0x0p+0 0x0p+0 0 - 0\n";
    game::ReplayFile foreign = Sample();
    foreign.build = "another-build";
    game::ReplayFile away = Sample();
    away.frames.assign(101, game::PlayerOps{});
    for (game::PlayerOps& o : away.frames) o.awaySeconds = game::ReplayFile::kMaxAwaySeconds;
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"stages backwards", Resealed(text, stages, "stages 5 1"), "refuses: a run wants stages A to B"},
        {"no such stages", Resealed(text, stages, "stages 999 999"), "not 999 to 999"},
        {"endless after a range", Resealed(text, stages, "stages 101 50"), "not 101 to 50"},
        {"stage 0", Resealed(text, stages, "stages 0 3"), "not 0 to 3"},
        {"stages and more", Resealed(text, stages, "stages 20 24 25"), "broken at its \"stages\" line"},
        {"stages not numbers", Resealed(text, stages, "stages 2O 24"), "broken at its \"stages\" line"},
        {"endless nan", Resealed(text, "endless 0x1.4p+1", "endless nan"), "broken at its \"endless\" line"},
        {"endless decimal", Resealed(text, "endless 0x1.4p+1", "endless 2.5"), "broken at its \"endless\" line"},
        {"endless infinite", Resealed(text, "endless 0x1.4p+1", "endless 0x1p+9999"), "broken at its \"endless\" line"},
        {"endless too long", Resealed(text, "endless 0x1.4p+1", "endless 0x1p+11"), "minutes from 0 to 1440, not 2048"},
        {"endless negative", Resealed(text, "endless 0x1.4p+1", "endless -0x1p+0"), "minutes from 0 to 1440, not -1"},
        {"unknown skill", Resealed(text, "skill expert", "skill godlike"), "unknown skill level \"godlike\""},
        {"bad clock", Resealed(text, "clock 2026-01-01T12:00:00", "clock 2026-02-30T12:00:00"), "the clock wants"},
        {"negative seed", Resealed(text, "seed 77", "seed -1"), "broken at its \"seed\" line"},
        {"seed past 32 bits", Resealed(text, "seed 77", "seed 4294967296"), "broken at its \"seed\" line"},
        {"two blanks", Resealed(text, "seed 77", "seed  77"), "broken at its \"seed\" line"},
        {"header line missing", Resealed(text, "skill expert\n", ""), "broken at its \"skill\" line"},
        {"foreign and backwards", Resealed(foreign.Text(), stages, "stages 5 1"), "not 5 to 1"},
        {"negative frame count", Resealed(text, frames, "frames -1"), "frame count \"-1\" is not a count from 0 to"},
        {"frame count past 64 bits", Resealed(text, frames, "frames 99999999999999999999"), "frame count \"99999"},
        {"frame count past a run", Resealed(text, frames, "frames 10368001"), "frame count \"10368001\""},
        // The most a run can have is announced, three follow: refused, and no room made for the rest.
        {"frames announced, not there", Resealed(text, frames, "frames 10368000"), "holds 3 frames of the 10368000"},
        {"more frames than announced", Resealed(text, frames, "frames 2"), "holds more frames than the 2"},
        {"frame not a number", Resealed(text, last, "nan 0x0p+0 0x0p+0 0x0p+0 0 - 0\n"), "frame 3 is broken"},
        {"frame infinite", Resealed(text, last, "0x0p+0 0x0p+0 0x1p+200 0x0p+0 0 - 0\n"), "frame 3 is broken"},
        {"frame decimal", Resealed(text, last, "0.5 0x0p+0 0x0p+0 0x0p+0 0 - 0\n"), "frame 3 is broken"},
        {"unknown flags", Resealed(text, last, "0x0p+0 0x0p+0 0x0p+0 0x0p+0 200 - 0\n"), "frame 3 is broken"},
        {"away negative", Resealed(text, last, "0x0p+0 0x0p+0 0x0p+0 0x0p+0 0 - -1\n"), "frame 3 is broken"},
        {"away over a year", Resealed(text, last, "0x0p+0 0x0p+0 0x0p+0 0x0p+0 0 - 31622401\n"), "frame 3 is broken"},
        {"away in all too long", away.Text(), "frame 101 takes the player away for more than"},
        {"button too long", Resealed(text, last, "0x0p+0 0x0p+0 0x0p+0 0x0p+0 0 abcdefghijklmnopqrstuvwx 0\n"),
         "frame 3 is broken"},
        {"button not printable", Resealed(text, last, "0x0p+0 0x0p+0 0x0p+0 0x0p+0 0 a\tb 0\n"), "frame 3 is broken"},
        {"frame and more", Resealed(text, last, "0x0p+0 0x0p+0 0x0p+0 0x0p+0 0 - 0 0\n"), "frame 3 is broken"},
    };
    for (const Case& c : cases) {
        game::ReplayFile r;
        std::string error;
        EXPECT_FALSE(r.Parse(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(r.frames.empty() && r.frames.capacity() == 0) << c.name;
    }
    // The bounds themselves still read.
    game::ReplayFile edge = Sample();
    edge.setup.fromStage = edge.setup.toStage = 101;
    edge.setup.endlessMinutes = 1440;
    edge.setup.seed = 4294967295u;
    edge.frames[0].awaySeconds = game::ReplayFile::kMaxAwaySeconds;
    edge.frames[1].SetButton("abcdefghijklmnopqrstuvw");
    game::ReplayFile back;
    std::string error;
    EXPECT_TRUE(back.Parse(edge.Text(), error)) << error;
    EXPECT_EQ(back.Text(), edge.Text());
}

// The fuzzer's worst finds and real recordings with header values no command line gets past:
// each is refused on reading, with the reason, whichever build recorded it.
TEST(ReplayFile, RefusesTheFixturesOfBadHeaders) {
    size_t seen = 0;
    for (const auto& f : std::filesystem::directory_iterator(TORVANE_SOURCE_DIR "/tests/data/replay")) {
        game::ReplayFile r;
        std::string error;
        EXPECT_FALSE(r.Read(f.path().string(), error)) << f.path();
        EXPECT_NE(error.find("is refused: its "), std::string::npos) << error;
        ++seen;
    }
    EXPECT_GE(seen, 14u);
}

// Inputs the fuzzer found to abort or exhaust memory in the reader before it bounded the frame
// count (a negative count wrapped round, a count far past memory, reserved at once). Sealed for
// this build as the fuzzer fed them, each is now refused with the reason.
TEST(ReplayFile, RefusesTheFuzzersWorstFinds) {
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"frames_wrapped_negative.rep", "its frame count \"-150\" is not a count from 0 to"},
        {"frames_beyond_memory.rep", "its header is broken at its \"clock\" line"},
        {"frames_too_many_to_allocate.rep", "its header is broken at its \"frames\" line"},
        {"stages_backwards_frames_huge.rep",
         "a run wants stages A to B with 1 <= A <= B <= 100, or stage 101 alone, not 3 to 2"},
    };
    for (const Case& c : cases) {
        std::ifstream in(std::string(TORVANE_SOURCE_DIR "/tests/data/replay-fuzz/") + c.file, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(text.empty()) << c.file;
        // As the fuzz target seals them: this build's name, a checksum that fits.
        const size_t build = text.find("\nbuild ") + 7;
        text.replace(build, text.find('\n', build) - build, game::BuildId());
        text.resize(text.rfind("checksum ") == std::string::npos ? text.size() : text.rfind("checksum "));
        if (text.back() != '\n') text += '\n';
        text += fmt::format("checksum {:016x}\n", game::RunHash::Fnv1a(text));
        game::ReplayFile r;
        std::string error;
        EXPECT_FALSE(r.Parse(text, error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
}

}  // namespace
