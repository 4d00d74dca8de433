#include <SDL2/SDL.h>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopApp.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"
#include "tests/support/EngineTest.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define TORVANE_LSAN 1
#endif

using namespace engine;

namespace {

// What the widget root's screen was while behaviours ran.
class RootSizeProbe final : public Behaviour {
public:
    int seenW = 0, seenH = 0;
    void Update() override {
        seenW = UIRoot::screenWidth;
        seenH = UIRoot::screenHeight;
    }
};

// A hidden window on SDL's off-screen driver (software OpenGL, no display needed).
class DesktopAppTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
#ifdef TORVANE_LSAN
        __lsan_disable();  // the GL driver keeps allocations to the end of the process
#endif
        EngineTest::SetUp();
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        DesktopApp::Config cfg;
        cfg.width = 640;
        cfg.height = 360;
        cfg.hidden = true;
        cfg.sound = false;
        cfg.limitFrameRate = false;
        std::string error;
        opened = app.Open(cfg, error);
        if (!opened) reason = error;
        GameObject* cam = GameObject::Create("Cam");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->clearFlags = Camera::ClearFlags::SolidColor;
    }
    void TearDown() override {
        app.Close();
        EngineTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Screen::width = 1280;
        Screen::height = 720;
#ifdef TORVANE_LSAN
        __lsan_enable();
#endif
    }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        app.Frame(*engine);
    }
    DesktopApp app;
    bool opened = false;
    std::string reason;
};

TEST_F(DesktopAppTest, ResolutionLevelsScaleTheRenderAndSurviveAResize) {
    if (!opened) GTEST_SKIP() << "no OpenGL context: " << reason;
    Frame();
    EXPECT_EQ(Screen::width, 640);
    EXPECT_EQ(Screen::height, 360);

    Screen::SetResolution(320, 180, false);  // the middle resolution level: half the device size
    Frame();
    EXPECT_EQ(Screen::width, 320);
    EXPECT_EQ(Screen::height, 180);
    app.RequestCapture();
    Frame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(app.Capture(px, w, h));
    EXPECT_EQ(w, 640);  // scaled up to fill the window
    EXPECT_EQ(h, 360);

    SDL_Window* win = SDL_GL_GetCurrentWindow();
    ASSERT_NE(win, nullptr);
    SDL_SetWindowSize(win, 800, 450);
    Frame();
    EXPECT_EQ(app.windowWidth(), 800);
    EXPECT_EQ(Screen::width, 400);  // the level is a share of the window
    EXPECT_EQ(Screen::height, 225);
}

// Layout and touch mapping in the frame's behaviours use the window as it is now, from the first
// frame on and right after a resize.
TEST_F(DesktopAppTest, TheWidgetRootFollowsTheWindowBeforeBehavioursRun) {
    if (!opened) GTEST_SKIP() << "no OpenGL context: " << reason;
    UIRoot::SetScreenSize(1280, 720);
    auto* probe = GameObject::Create("Probe")->AddComponent<RootSizeProbe>();
    Frame();
    EXPECT_EQ(probe->seenW, 640);
    EXPECT_EQ(probe->seenH, 360);
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 900, 300);
    Frame();
    EXPECT_EQ(probe->seenW, 900);
    EXPECT_EQ(probe->seenH, 300);
}

TEST_F(DesktopAppTest, F11MinimiseAndClosingTheWindow) {
    if (!opened) GTEST_SKIP() << "no OpenGL context: " << reason;
    Frame();
    EXPECT_FALSE(Screen::fullScreen);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&key);
    Frame();
    EXPECT_TRUE(Screen::fullScreen);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    Frame();
    EXPECT_TRUE(Screen::fullScreen);

    // Minimising sends the game to the background; restoring brings it back.
    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    win.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&win);
    Frame();
    EXPECT_TRUE(Application::isPaused());
    win.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&win);
    Frame();
    EXPECT_FALSE(Application::isPaused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    clock.Advance(1.0 / 60.0);
    EXPECT_FALSE(app.Frame(*engine));
}

}  // namespace
