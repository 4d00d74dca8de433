/*
 * Covers three links between the game and the phone: push messages handed to the local
 * notifications, the screenshot share, and the parsing of link addresses. The first two run on
 * engine singletons with test doubles attached: a manual wall clock, a sink that records delivered
 * messages and a frame source with a fixed picture. The pictures folder is redirected to a
 * temporary one through the environment, which TearDown restores. The link tests need no fixture,
 * as they parse text directly.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/io/ContentError.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ScreenShare.h"
#include "game/platform/AndroidManager.h"
#include "game/platform/LinkSettings.h"
#include "game/platform/ShareImageCanvas.h"
#include "tests/support/EngineTest.h"

namespace {

// Supplies a 2 by 2 picture at once. Four pixels of four bytes make the 16 bytes, each set to 200.
class OneFrame final : public engine::ScreenShare::FrameSource {
public:
    bool ReadFrame(std::vector<uint8_t>& rgba, int& w, int& h) override {
        w = 2;
        h = 2;
        rgba.assign(16, 200);
        return true;
    }
};

class PhoneBridgeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pictures = std::make_unique<testing_support::TempDir>();
        const char* old = std::getenv("XDG_PICTURES_DIR");
        // The text is copied before setenv runs, as the pointer from getenv may not stay valid
        // after the environment changes. An empty string stands for a variable that was not set,
        // and TearDown then unsets it.
        oldPictures = old ? old : "";
        ::setenv("XDG_PICTURES_DIR", pictures->str().c_str(), 1);
        notes().Reset();
        notes().SetWallClock(&wall);
        notes().SetSink([this](std::string_view, std::string_view message) { shown.emplace_back(message); });
        wall.Set(1'900'000'000.0);
    }
    void TearDown() override {
        // The frame source is a local variable of the test body and is already gone when TearDown
        // runs, so the share must let go of it here.
        share().SetFrameSource(nullptr);
        share().Reset();
        notes().Reset();
        if (oldPictures.empty())
            ::unsetenv("XDG_PICTURES_DIR");
        else
            ::setenv("XDG_PICTURES_DIR", oldPictures.c_str(), 1);
        EngineTest::TearDown();
    }
    static engine::LocalNotifications& notes() { return engine::LocalNotifications::instance(); }
    static engine::ScreenShare& share() { return engine::ScreenShare::instance(); }

    engine::ManualClock wall;
    std::vector<std::string> shown;
    std::unique_ptr<testing_support::TempDir> pictures;
    std::string oldPictures;
};

TEST_F(PhoneBridgeTest, PushesGoToTheLocalNotificationsAndReplaceEachOther) {
    auto* bridge = engine::GameObject::Create("AndroidManager")->AddComponent<game::AndroidManager>();
    EXPECT_EQ(game::AndroidManager::instance, bridge);
    bridge->SetPush(90, "first");
    bridge->SetPush(0, "boxes");  // 0 minutes is passed on as due at once
    // The second push took the place of the first, so one entry is left, due at the wall clock's
    // 1'900'000'000 plus 0 minutes. The next step delivers it.
    ASSERT_EQ(notes().entries().size(), 1u);
    EXPECT_EQ(notes().entries()[0].due, 1'900'000'000);
    Step();
    EXPECT_EQ(shown, std::vector<std::string>{"boxes"});

    bridge->SetPush(30, "later");
    bridge->CancelPush();
    EXPECT_TRUE(notes().entries().empty());
    engine::Object::Destroy(bridge->gameObject());
    Step();
    EXPECT_EQ(game::AndroidManager::instance, nullptr);
}

// The share keeps its own copy in the data folder; a second request while the first waits for
// its frame is ignored.
TEST_F(PhoneBridgeTest, ShareWritesCaptureInTheDataFolderAndIgnoresASecondRequestMeanwhile) {
    OneFrame frame;
    share().SetFrameSource(&frame);
    std::vector<std::string> opened;
    share().openFolder = [&](const std::string& folder) {
        opened.push_back(folder);
        return true;
    };
    std::filesystem::create_directories(engine::Application::persistentDataPath());
    EXPECT_TRUE(game::ShareImageCanvas::ShareScreenshot("first"));
    EXPECT_TRUE(game::ShareImageCanvas::isProcessing());
    EXPECT_FALSE(game::ShareImageCanvas::ShareScreenshot("second"));
    // Called by hand in place of a real drawn frame. The waiting share finishes inside this call:
    // both files exist and the busy state has ended when it returns.
    share().FrameDrawn();
    EXPECT_FALSE(game::ShareImageCanvas::isProcessing());
    EXPECT_TRUE(std::filesystem::exists(game::ShareImageCanvas::CapturePath()));
    EXPECT_TRUE(std::filesystem::exists(share().lastFile()));
    EXPECT_EQ(opened.size(), 1u);
    // Once drawn, a new share may start.
    EXPECT_TRUE(game::ShareImageCanvas::ShareScreenshot("again"));
}

TEST(LinkSettingsTest, ReadsTheAddressesAndRejectsABrokenFile) {
    game::LinkSettings s = game::LinkSettings::Parse(
        R"({"storePage": "https://example.org/app?id={0}", "makerPage": "https://example.org", "tutorialVideo": null})",
        "links.json");
    // The {0} in the address is replaced by the application identifier. A null value and a missing
    // key both read as an empty address.
    EXPECT_EQ(s.StorePageUrl(), "https://example.org/app?id=" + engine::Application::identifier);
    EXPECT_EQ(s.makerPage, "https://example.org");
    EXPECT_EQ(s.tutorialVideo, "");
    EXPECT_EQ(game::LinkSettings::Parse("{}", "links.json").StorePageUrl(), "");
    // Three ways to be broken, all reported as ContentError: a root that is no object, a value of
    // the wrong type, and text that ends too early.
    EXPECT_THROW(game::LinkSettings::Parse("[1, 2]", "links.json"), engine::ContentError);
    EXPECT_THROW(game::LinkSettings::Parse(R"({"makerPage": 3})", "links.json"), engine::ContentError);
    EXPECT_THROW(game::LinkSettings::Parse("{", "links.json"), engine::ContentError);
}

}  // namespace
