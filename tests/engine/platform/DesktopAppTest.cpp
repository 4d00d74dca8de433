#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>
#include <stb_image.h>
#include <epoxy/gl.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/GLRenderer.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/UIAtlasFolder.h"
#include "engine/services/AdScreen.h"
#include "engine/services/RewardedVideoService.h"
#include "engine/services/ScreenShare.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UISprite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HiddenWindow.h"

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
        opened = testing_support::OpenHiddenWindow(app, cfg, reason);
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
TEST_F(DesktopAppTest, TexturesUploadEveryLevelOfTheirMipChain) {
    if (!opened) GTEST_SKIP() << "no OpenGL context: " << reason;
    GLRenderer gl;  // a second renderer on the app's current context
    std::string error;
    ASSERT_TRUE(gl.Init(error)) << error;
    // 5 x 3, odd both ways: level 1 is 2 x 1 from the top-left 4 x 2 texels, level 2 is 1 x 1.
    Texture t(5, 3, "odd");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) t.SetPixel(x, y, x < 2 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 0));
    glBindTexture(GL_TEXTURE_2D, gl.TextureFor(t));
    auto level = [](int lv) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, lv, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, lv, GL_TEXTURE_HEIGHT, &h);
        std::vector<uint8_t> rgba(size_t(std::max(w * h, 1)) * 4);
        if (w > 0) glGetTexImage(GL_TEXTURE_2D, lv, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return std::make_tuple(w, h, rgba);
    };
    auto [w1, h1, one] = level(1);
    EXPECT_EQ(w1, 2);
    EXPECT_EQ(h1, 1);
    EXPECT_EQ(std::vector<uint8_t>(one.begin(), one.begin() + 8), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 0}));
    auto [w2, h2, two] = level(2);
    EXPECT_EQ(w2, 1);
    EXPECT_EQ(h2, 1);
    EXPECT_EQ(std::vector<uint8_t>(two.begin(), two.begin() + 4), (std::vector<uint8_t>{128, 0, 128, 128}));
    EXPECT_EQ(std::get<0>(level(3)), 0);  // the chain ends at 1 x 1
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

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

// A grey floor seen from above: a red point light reddens it within its range only, and a green
// sprite faces the camera.
TEST_F(DesktopAppTest, PointLightsLightTheFloorWithinRangeAndBillboardsShow) {
    if (!opened) GTEST_SKIP() << "no OpenGL context: " << reason;
    RenderSettings::Reset();  // no fog
    Camera* camera = Camera::main();
    camera->transform()->SetPosition({0, 8, 0});
    camera->transform()->SetLocalEulerAngles({90, 0, 0});
    camera->backgroundColor = {0, 0, 0, 1};
    auto* floor = GameObject::Create("Floor")->AddComponent<MeshRenderer>();
    floor->mesh = Mesh::Plane({20, 20});
    floor->SetSharedMaterial(std::make_shared<Material>("Floor", glm::vec4(0.8f, 0.8f, 0.8f, 1)));
    auto* red = GameObject::Create("Muzzle")->AddComponent<Light>();
    red->type = Light::Type::Point;
    red->transform()->SetPosition({-3, 0.5f, 0});
    red->color = {1, 0, 0, 1};
    red->intensity = 3;
    red->range = 2.5f;
    auto* glow = GameObject::Create("Glow")->AddComponent<BillboardRenderer>();
    glow->transform()->SetPosition({3, 1, 0});
    auto look = std::make_shared<Material>("Glow", glm::vec4(0, 1, 0, 1));
    look->blend = Material::Blend::Transparent;
    look->mainTexture = Texture::White();
    glow->material = look;
    glow->size = glm::vec2(1.5f);

    app.RequestCapture();
    Frame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(app.Capture(rgba, w, h));
    auto colourAt = [&](glm::vec3 world) {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        int x = int(s.x * float(w) / float(Screen::width)), y = h - 1 - int(s.y * float(h) / float(Screen::height));
        const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    };
    const glm::vec3 lit = colourAt({-3, 0, 0});
    const glm::vec3 beyond = colourAt({-3, 0, 4});  // out of the light's range
    const glm::vec3 sprite = colourAt({3, 1, 0});
    EXPECT_GT(lit.r, beyond.r + 0.3f);
    EXPECT_NEAR(lit.g, beyond.g, 0.02f);  // red light adds red only
    EXPECT_GT(sprite.g, 0.9f);
    EXPECT_LT(sprite.r, 0.1f);
}

}  // namespace

namespace {

// The window draws a video over the game, hands it the mouse for its close button, and gives a
// share the frame it drew.
TEST_F(DesktopAppTest, AVideoCoversTheFrameAndASharedFrameBecomesAPng) {
    if (!opened) GTEST_SKIP() << "no OpenGL context: " << reason;
    auto* camera = FindObjectOfType<Camera>(false);
    camera->backgroundColor = {1, 1, 1, 1};
    testing_support::TempDir pictures;
    ::setenv("XDG_PICTURES_DIR", pictures.str().c_str(), 1);
    ScreenShare& share = ScreenShare::instance();
    share.openFolder = [](const std::string&) { return true; };
    LoadUIAtlasFolder(testing_support::SourceContentDir() + "/ui");  // the ad's art
    auto& video = RewardedVideoService::instance();
    video.Reset();
    std::vector<RewardedVideoService::ShowResult> answers;
    ASSERT_TRUE(video.Show("rewardedVideo", [&](RewardedVideoService::ShowResult r) { answers.push_back(r); }));
    Frame();
    ASSERT_TRUE(share.ShareScreenshot("text"));
    Frame();
    EXPECT_FALSE(share.isProcessing());
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load(share.lastFile().c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    // Beside the ad's card: the dark screen, not the white game behind it.
    const stbi_uc* side = px + (size_t(h / 2) * size_t(w) + size_t(w / 20)) * 3;
    EXPECT_LT(side[0], 40);
    EXPECT_LT(side[1], 40);
    stbi_image_free(px);

    const glm::vec4 close = AdScreen::LayoutFor(Screen::width, Screen::height).close;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = int(close.x + close.z / 2);
    press.button.y = Screen::height - int(close.y + close.w / 2);
    SDL_PushEvent(&press);
    press.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&press);
    Frame();
    EXPECT_EQ(answers, std::vector<RewardedVideoService::ShowResult>{RewardedVideoService::ShowResult::Skipped});

    // The back key closes the video and does not reach the game's screens meanwhile.
    ASSERT_TRUE(video.Show("rewardedVideo", [&](RewardedVideoService::ShowResult r) { answers.push_back(r); }));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    Frame();
    EXPECT_FALSE(UITouchDispatcher::GetBackKeyDown());
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers.back(), RewardedVideoService::ShowResult::Skipped);
    video.Reset();
    share.Reset();
    UIAtlas::ClearAll();
    ::unsetenv("XDG_PICTURES_DIR");
}

// A screenshot goes through the same writer as every file the game writes: a symbolic link in its
// place is refused and left pointing where it did; a plain path gets the PNG.
TEST_F(DesktopAppTest, AScreenshotIsNeverWrittenThroughALink) {
    if (!opened) GTEST_SKIP() << "no OpenGL context: " << reason;
    app.RequestCapture();
    Frame();
    testing_support::TempDir outside;
    const std::filesystem::path target = outside.path() / "not-ours.png", link = dataDir->path() / "shot.png";
    std::ofstream(target) << "not ours";
    std::filesystem::create_symlink(target, link);
    std::string error;
    EXPECT_FALSE(app.SaveScreenshot(link.string(), error));
    EXPECT_NE(error.find(link.string() + ": a symbolic link, which the game neither follows nor replaces"),
              std::string::npos)
        << error;
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not ours");
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));

    std::filesystem::remove(link);
    ASSERT_TRUE(app.SaveScreenshot(link.string(), error)) << error;
    int w = 0, h = 0, channels = 0;
    stbi_uc* px = stbi_load(link.c_str(), &w, &h, &channels, 0);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, app.windowWidth());
    stbi_image_free(px);
}

}  // namespace
