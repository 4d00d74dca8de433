#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/DesktopApp.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "tests/support/EngineTest.h"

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
        EngineTest::SetUp();
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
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
    }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        app.Frame(*engine);
    }
    DesktopApp::Config cfg;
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

// Atlas textures belong to the GL context they were made in: a window opened after another one
// packs them again instead of drawing with the closed context's texture names.
TEST_F(DesktopAppTest, AtlasTexturesArePackedAgainForANewContext) {
    if (!opened) GTEST_SKIP() << "no OpenGL context: " << reason;
    UIAtlas& atlas = UIAtlas::Define("Reopen");
    atlas.AddSprite("Box", 40, 30);
    GameObject* rootGo = GameObject::Create("UI Root");
    rootGo->AddComponent<UIRoot>();
    rootGo->AddComponent<UIPanel>();
    auto* sprite = GameObject::Create("Box", rootGo->transform())->AddComponent<UISprite>();
    sprite->atlas = "Reopen";
    sprite->spriteName = "Box";
    auto packedHere = [&] {
        GLint w = 0;
        if (!glIsTexture(atlas.textureId)) return false;
        glBindTexture(GL_TEXTURE_2D, atlas.textureId);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        return w == atlas.textureWidth;
    };
    Frame();
    EXPECT_TRUE(packedHere());
    atlas.AddSprite("Late", 8, 8);  // declared after the first packing
    Frame();
    EXPECT_LT(atlas.GetSprite("Late")->u1, 0.5f);
    EXPECT_TRUE(packedHere());

    app.Close();
    std::string error;
    ASSERT_TRUE(app.Open(cfg, error)) << error;
    Frame();
    EXPECT_TRUE(packedHere());
    UIAtlas::ClearAll();
}

// A button let go of while another window has the focus sends us no release.
TEST_F(DesktopAppTest, LosingTheFocusLetsGoOfHeldButtons) {
    if (!opened) GTEST_SKIP() << "no OpenGL context: " << reason;
    Input::SetMouseLook(true);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&press);
    Frame();
    ASSERT_TRUE(Input::GetAction(GameAction::Fire));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    Frame();
    EXPECT_FALSE(Input::GetAction(GameAction::Fire));
    Input::SetMouseLook(false);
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
