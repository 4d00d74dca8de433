/*
 * Runs the built executable as a child process and judges it by its exit status, its printed text
 * and the picture it saves. The drawing test renders 30 frames of the demo scene, loads the PNG
 * back and compares average colours of sky, ground and panel, then counts bright pixels in the
 * label. Its thresholds are loose, so no reference image is needed. The options test expects exit
 * status 2 for each bad command line.
 */
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/demo/DemoScene.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// The link names the running test binary, so the executable is looked for beside it whatever the
// working directory; this needs Linux's /proc.
fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Runs a command, returning its exit status and what it printed.
int RunCommand(const std::string& cmd, std::string& out) {
    // Standard error is merged in, so messages from either stream reach out, which is appended to
    // and not cleared.
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return -1;
    std::array<char, 512> buf;
    while (fgets(buf.data(), int(buf.size()), p)) out += buf.data();
    int status = pclose(p);
    // A command ended by a signal has no exit status and gives -1, as does a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Region {
    glm::vec3 mean{0.0f};
    int pixels = 0;
};

// Mean colour of a rectangle given in screen pixels from the bottom-left.
Region Mean(const engine::Texture& img, glm::vec4 r) {
    Region out;
    // r holds x, y, width and height, and the far edge is excluded: x 19.2 with width 192 covers
    // columns 19 to 210.
    for (int y = int(r.y); y < int(r.y + r.w); ++y)
        for (int x = int(r.x); x < int(r.x + r.z); ++x) {
            out.mean += glm::vec3(img.GetPixel(x, y));
            ++out.pixels;
        }
    if (out.pixels) out.mean /= float(out.pixels);
    return out;
}

float Difference(const Region& a, const Region& b) { return glm::length(a.mean - b.mean); }

// The demo arena drawn by the real executable in a hidden window on SDL's off-screen driver
// (software OpenGL); the PNG stays in the build folder's artefacts.
TEST(DemoScreenshotTest, ArenaSkyGroundAndLabelAreDrawn) {
    const fs::path exe = BuildDir() / "torvane";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    const fs::path artefacts = BuildDir() / "artefacts";
    fs::create_directories(artefacts);
    const fs::path png = artefacts / "demo-arena.png";
    // A picture left by an earlier run must not pass for this one's.
    fs::remove(png);
    const int w = 640, h = 360;
    testing_support::TempDir data;
    std::string out;
    const std::string cmd =
        "timeout 120 env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
        "TORVANE_CONTENT_DIR='" +
        testing_support::SourceContentDir() + "' '" + exe.string() + "' --scene Demo --frames 30 --size " +
        std::to_string(w) + "x" + std::to_string(h) + " --data-dir '" + data.str() + "' --screenshot '" + png.string() +
        "'";
    int rc = RunCommand(cmd, out);
    if (rc != 0 && (out.find("window") != std::string::npos || out.find("OpenGL") != std::string::npos))
        GTEST_SKIP() << "no OpenGL context on this machine: " << out;
    ASSERT_EQ(rc, 0) << out;
    auto img = engine::Texture::LoadFile(png.string());
    ASSERT_EQ(img->width, w);
    ASSERT_EQ(img->height, h);

    std::set<uint32_t> colours;
    // Four bytes a pixel; alpha is left out of the packed colour.
    for (size_t i = 0; i < img->pixels.size(); i += 4)
        colours.insert(uint32_t(img->pixels[i]) << 16 | uint32_t(img->pixels[i + 1]) << 8 | img->pixels[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "the frame is (nearly) uniform";

    const auto layout = content::DemoLayout::For(w, h);
    const Region sky = Mean(*img, {0.03f * w, 0.85f * h, 0.3f * w, 0.1f * h});
    const Region ground = Mean(*img, {0.03f * w, 0.03f * h, 0.3f * w, 0.1f * h});
    const Region panel = Mean(*img, layout.panel);
    EXPECT_GT(sky.mean.b, sky.mean.r + 0.1f) << "the sky is blue";
    EXPECT_GT(Difference(sky, ground), 0.15f);
    EXPECT_GT(Difference(sky, panel), 0.15f);
    EXPECT_GT(Difference(ground, panel), 0.15f);

    // Glyphs: bright ink on the dark panel, neither empty nor a filled box.
    int ink = 0, total = 0;
    for (int y = int(layout.label.y); y < int(layout.label.y + layout.label.w); ++y)
        for (int x = int(layout.label.x); x < int(layout.label.x + layout.label.z); ++x, ++total)
            ink += glm::dot(glm::vec3(img->GetPixel(x, y)), glm::vec3(0.33f)) > 0.6f;
    EXPECT_GT(ink, total / 50) << "no glyph pixels in the label";
    EXPECT_LT(ink, total / 2) << "the label is a block, not text";
}

TEST(DemoScreenshotTest, BadOptionsAreRefused) {
    const fs::path exe = BuildDir() / "torvane";
    std::string out;
    EXPECT_EQ(RunCommand("'" + exe.string() + "' --headless --screenshot x.png", out), 2);
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
    // Without this, text from the previous command would stay in out and could satisfy a later
    // search.
    out.clear();
    EXPECT_EQ(RunCommand("'" + exe.string() + "' --size 10x10", out), 2);
    out.clear();
    EXPECT_EQ(RunCommand("'" + exe.string() + "' --headless --frames 1 --scene NoSuchScene", out), 2);
    EXPECT_NE(out.find("NoSuchScene"), std::string::npos) << out;
}

}  // namespace
