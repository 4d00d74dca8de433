#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/core/Application.h"
#include "engine/services/ScreenShare.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The window's frame, as a test draws it.
class FakeFrame final : public ScreenShare::FrameSource {
public:
    bool ReadFrame(std::vector<uint8_t>& rgba, int& w, int& h) override {
        ++reads;
        if (broken) return false;
        w = 3;
        h = 2;
        rgba.clear();
        for (int i = 0; i < w * h; ++i)
            rgba.insert(rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), uint8_t(7), uint8_t(0)});
        return true;
    }
    void SetClipboardText(std::string_view text) override { clipboard = text; }
    int reads = 0;
    bool broken = false;
    std::string clipboard;
};

// Sets environment variables for one test and puts them back.
class EnvScope {
public:
    void Set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* v = std::getenv(name);
            saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvScope() {
        for (auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class ScreenShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        share().Reset();
        share().openFolder = [this](const std::string& folder) {
            opened.push_back(folder);
            return true;
        };
        env.Set("XDG_PICTURES_DIR", pictures.str().c_str());
    }
    void TearDown() override {
        share().SetFrameSource(nullptr);
        share().Reset();
    }
    static ScreenShare& share() { return ScreenShare::instance(); }

    testing_support::TempDir pictures;
    EnvScope env;
    FakeFrame frame;
    std::vector<std::string> opened;
};

// The next frame drawn becomes an RGB PNG in the pictures folder, the text goes to the clipboard
// and the folder opens; a second request while the first waits for its frame is ignored.
TEST_F(ScreenShareTest, TheNextFrameIsWrittenAsAPngAndItsFolderOpened) {
    share().SetFrameSource(&frame);
    ASSERT_TRUE(share().ShareScreenshot("Stage 12 cleared!"));
    EXPECT_TRUE(share().isProcessing());
    EXPECT_FALSE(share().ShareScreenshot("again"));
    EXPECT_EQ(frame.reads, 0);
    share().FrameDrawn();
    EXPECT_FALSE(share().isProcessing());
    EXPECT_EQ(frame.reads, 1);

    const std::string file = (pictures.path() / "Torvane" / "capture.png").string();
    EXPECT_EQ(share().lastFile(), file);
    int w = 0, h = 0, channels = 0;
    stbi_uc* px = stbi_load(file.c_str(), &w, &h, &channels, 0);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(channels, 3);
    for (int i = 0; i < w * h; ++i) {
        EXPECT_EQ(px[i * 3 + 0], i * 40);
        EXPECT_EQ(px[i * 3 + 1], 255 - i);
        EXPECT_EQ(px[i * 3 + 2], 7);
    }
    stbi_image_free(px);
    EXPECT_EQ(frame.clipboard, "Stage 12 cleared!");
    EXPECT_EQ(opened, std::vector<std::string>{(pictures.path() / "Torvane").string()});

    share().FrameDrawn();  // nothing pending: no read
    EXPECT_EQ(frame.reads, 1);
    ASSERT_TRUE(share().ShareScreenshot("next"));  // the next one replaces the file
    share().FrameDrawn();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

// Headless there are no frames; a frame that cannot be read writes nothing and frees the share.
TEST_F(ScreenShareTest, WithoutAReadableFrameNothingIsWritten) {
    EXPECT_FALSE(share().ShareScreenshot("headless"));
    EXPECT_FALSE(share().isProcessing());

    share().SetFrameSource(&frame);
    ASSERT_TRUE(share().ShareScreenshot("text"));
    share().SetFrameSource(nullptr);  // the window closed before drawing
    EXPECT_FALSE(share().isProcessing());

    share().SetFrameSource(&frame);
    frame.broken = true;
    ASSERT_TRUE(share().ShareScreenshot("text"));
    share().FrameDrawn();
    EXPECT_FALSE(share().isProcessing());
    EXPECT_FALSE(std::filesystem::exists(pictures.path() / "Torvane"));
    EXPECT_TRUE(opened.empty());
}

// $XDG_PICTURES_DIR when absolute, else the user-dirs.dirs entry, else ~/Pictures.
TEST_F(ScreenShareTest, PicturesFolderFollowsTheXdgRules) {
    testing_support::TempDir config;
    env.Set("HOME", "/home/player");
    env.Set("XDG_CONFIG_HOME", config.str().c_str());
    EXPECT_EQ(ScreenShare::PicturesFolder(), pictures.str() + "/Torvane");
    env.Set("XDG_PICTURES_DIR", "relative/pics");
    EXPECT_EQ(ScreenShare::PicturesFolder(), "/home/player/Pictures/Torvane");
    env.Set("XDG_PICTURES_DIR", nullptr);
    std::ofstream(config.path() / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                    << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                    << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(ScreenShare::PicturesFolder(), "/home/player/Bilder/Torvane");
}

// The real opener takes only an existing folder by its absolute path: nothing that could read as
// one of its options or as an address.
TEST_F(ScreenShareTest, TheFolderOpenerRefusesAnythingButAnExistingAbsoluteFolder) {
    for (const char* path : {"", "relative/folder", "-v", "/no/such/folder", "https://example.com"})
        EXPECT_FALSE(Application::OpenFolder(path)) << path;
}

}  // namespace
