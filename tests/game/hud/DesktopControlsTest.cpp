#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Mathf.h"
#include "engine/core/PauseStack.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/SyntheticInput.h"
#include "engine/render/Screen.h"
#include "game/hud/DesktopControls.h"
#include "game/controls/FPSCamera.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameRocketSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/BalanceManager.h"
#include "tests/game/battle/BattleFieldFixture.h"
#include "tests/support/HiddenWindow.h"

namespace {

using engine::GameAction;
using engine::Input;

// The HUD's skill buttons, counting their presses.
class KickButton : public game::InGameKickSkill {
public:
    int presses = 0;
    void OnClick() override { ++presses; }
};
class RocketButton : public game::InGameRocketSkill {
public:
    int presses = 0;
    void OnClick() override { ++presses; }
};

// The battle field played through the real desktop platform: SDL events pushed into the queue of
// a hidden window, read by the frame exactly as a player's mouse, keys and gamepad are.
class DesktopControlsTest : public battle_test::BattleFieldTest {
protected:
    void SetUp() override {
        BattleFieldTest::SetUp();
        engine::DesktopApp::Config cfg;
        opened = testing_support::OpenHiddenWindow(app, cfg, reason);
        cam = camera->AddComponent<game::FPSCamera>();
        game::FPSCamera::sensitivity = 0.2f;
        game::FPSCamera::magneticWeight = 0.0f;
        controls = playerObject->AddComponent<game::DesktopControls>();
        engine::GameObject* hudObject = engine::GameObject::Create("HUD");
        hud = hudObject->AddComponent<game::InGameUIBase>();
        bm->inGameUIBase = hud;
        kick = engine::GameObject::Create("Kick", hudObject->transform())->AddComponent<KickButton>();
        hud->inGameKickSkill = kick;
        rocket = engine::GameObject::Create("Rocket", hudObject->transform())->AddComponent<RocketButton>();
        stim = engine::GameObject::Create("Stim", hudObject->transform())->AddComponent<game::InGameSteamPackSkill>();
        hud->inGameStimPackSkill = stim;
        hud->playerUnit = player;
        hud->StartGame();
        hud->nowStageTime = kStageSeconds;
        game::BalanceManager::ResetInstanceForTest();
        game::BalanceManager::instance().SetPlayerMoveSpeed(1.0f, 1.0f);
    }
    void TearDown() override {
        app.Close();
        BattleFieldTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::Input::Reset();
    }
    void Frame() {
        clock.Advance(1.0 / 60.0);
        app.Frame(*engine);
    }
    // The stage clock's ticks until it has read 00:00 and opened the exits.
    void RunOutTheClock() {
        for (int i = 0; i < 60 * (kStageSeconds + 3) && !bm->activePortal; ++i) Frame();
    }

    // A long stage: the clock does not run out in a test unless one lets it.
    static constexpr int kStageSeconds = 600;
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void MouseMotion(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    static void MouseButton(int b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = Uint8(b);
        Push(e);
    }
    static void Key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        Push(e);
    }
    static void Axis(SDL_GameControllerAxis a, int16_t v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = Uint8(a);
        e.caxis.value = v;
        Push(e);
    }
    static void PadButton(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = Uint8(b);
        Push(e);
    }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    float Yaw() const { return engine::Mathf::WrapAngle(cam->localEulerAngles.y); }
    // Degrees per drag pixel at this window's width and the default field of view.
    float DegreesPerPixel() const { return 0.2f * 1280.0f / float(engine::Screen::width); }
    glm::vec3 Position() const { return playerObject->transform()->position(); }

    engine::DesktopApp app;
    bool opened = false;
    std::string reason;
    game::FPSCamera* cam = nullptr;
    game::DesktopControls* controls = nullptr;
    game::InGameUIBase* hud = nullptr;
    KickButton* kick = nullptr;
    RocketButton* rocket = nullptr;
    game::InGameSteamPackSkill* stim = nullptr;
};

TEST_F(DesktopControlsTest, AMouseMovementTurnsTheViewInTheFrameItArrives) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    Frame();
    ASSERT_TRUE(controls->mouseLook());
    const glm::vec3 before = camera->transform()->forward();
    MouseMotion(25, 0);
    Frame();
    EXPECT_NEAR(Yaw(), 25 * DegreesPerPixel(), 1e-3f);
    EXPECT_NEAR(engine::Mathf::Angle(before, camera->transform()->forward()), 25 * DegreesPerPixel(), 1e-2f);
    MouseMotion(0, -10);  // up, on SDL's downward y
    Frame();
    EXPECT_NEAR(cam->localEulerAngles.x, -10 * DegreesPerPixel(), 1e-3f);
}

// The mouse and the gamepad are two ways to the same operations: the view turns by drag pixels,
// the player walks along the view, the buttons and triggers press fire, zoom and the skills.
TEST_F(DesktopControlsTest, MouseAndKeysAndTheGamepadDriveTheSameOperations) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    Frame();
    // Full right-stick deflection turns by the table's look speed in drag pixels per second.
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    Frame();  // the stick turns by the frame before's length
    const float yaw0 = Yaw();
    Frame();
    const float stickPixels = 900.0f / 60.0f;
    EXPECT_NEAR(Yaw() - yaw0, stickPixels * DegreesPerPixel(), 1e-2f);
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    Frame();
    const float yaw1 = Yaw();
    Frame();
    EXPECT_NEAR(Yaw(), yaw1, 1e-4f) << "a centred stick does not turn";
    MouseMotion(15, 0);
    Frame();
    EXPECT_NEAR(Yaw() - yaw1, stickPixels * DegreesPerPixel(), 1e-2f) << "15 mouse pixels turn as far";
    // Inside the dead zone nothing happens.
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 3000);
    Frame();
    Frame();
    EXPECT_NEAR(Yaw() - yaw1, stickPixels * DegreesPerPixel(), 1e-2f);
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);

    // Walking: W and the left stick pushed fully forward go equally far along the view.
    cam->localEulerAngles = glm::vec3(0.0f);
    Frame();
    glm::vec3 start = Position();
    Key(SDLK_w, true);
    for (int i = 0; i < 10; ++i) Frame();
    Key(SDLK_w, false);
    Frame();
    const glm::vec3 byKey = Position() - start;
    EXPECT_GT(byKey.z, 0.5f);
    start = Position();
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    for (int i = 0; i < 10; ++i) Frame();
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frame();
    EXPECT_NEAR(glm::length(Position() - start - byKey), 0.0f, 1e-3f);

    // Buttons and triggers.
    struct Press {
        const char* what;
        void (*down)();
        void (*up)();
        GameAction action;
    } presses[] = {
        {"mouse left", [] { MouseButton(SDL_BUTTON_LEFT, true); }, [] { MouseButton(SDL_BUTTON_LEFT, false); },
         GameAction::Fire},
        {"right trigger", [] { Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000); },
         [] { Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0); }, GameAction::Fire},
        {"mouse right", [] { MouseButton(SDL_BUTTON_RIGHT, true); }, [] { MouseButton(SDL_BUTTON_RIGHT, false); },
         GameAction::Zoom},
        {"left trigger", [] { Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000); },
         [] { Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0); }, GameAction::Zoom},
        {"key F", [] { Key(SDLK_f, true); }, [] { Key(SDLK_f, false); }, GameAction::Kick},
        {"pad B", [] { PadButton(SDL_CONTROLLER_BUTTON_B, true); }, [] { PadButton(SDL_CONTROLLER_BUTTON_B, false); },
         GameAction::Kick},
        {"key 1", [] { Key(SDLK_1, true); }, [] { Key(SDLK_1, false); }, GameAction::Rocket},
        {"left shoulder", [] { PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true); },
         [] { PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false); }, GameAction::Rocket},
        {"right shoulder", [] { PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true); },
         [] { PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false); }, GameAction::Stimpack},
    };
    int kicks = 0, rockets = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        stim->onUse = false;
        stim->chargeCount = stim->UsableCount;
        p.down();
        Frame();
        EXPECT_TRUE(Input::GetAction(p.action));
        p.up();
        Frame();
        EXPECT_FALSE(Input::GetAction(p.action));
        // The skill buttons are pressed once per press, as a finger presses them.
        if (p.action == GameAction::Kick) ++kicks;
        if (p.action == GameAction::Rocket) ++rockets;
        EXPECT_EQ(kick->presses, kicks);
        EXPECT_EQ(rocket->presses, rockets);
        EXPECT_EQ(stim->onUse, p.action == GameAction::Stimpack);
    }
}

// A gamepad plugged in while the game runs (SDL's virtual controller: the real device path from
// the driver's events on) is opened, plays, and lets go of everything when it is pulled out.
TEST_F(DesktopControlsTest, AGamepadPluggedInDuringPlayPlaysAndLetsGoWhenPulledOut) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    // The hidden window never has the focus, and SDL holds back a pad's input from a window
    // without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = engine::AttachVirtualController("Test pad");
    if (index < 0) GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();
    Frame();
    ASSERT_EQ(app.input().padCount(), 1);
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX);
    Frame();
    const float yaw = Yaw();
    Frame();
    EXPECT_TRUE(Input::GetAction(GameAction::Fire));
    EXPECT_GT(Yaw(), yaw + 1.0f);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    Frame();
    EXPECT_EQ(app.input().padCount(), 0);
    EXPECT_FALSE(Input::GetAction(GameAction::Fire));
    const float still = Yaw();
    Frame();
    EXPECT_NEAR(Yaw(), still, 1e-4f);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
}

TEST_F(DesktopControlsTest, LosingTheFocusReleasesEveryHeldOperation) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    Frame();
    Key(SDLK_w, true);
    MouseButton(SDL_BUTTON_RIGHT, true);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frame();
    ASSERT_TRUE(Input::GetAction(GameAction::MoveForward));
    ASSERT_TRUE(Input::GetAction(GameAction::Zoom));
    ASSERT_TRUE(Input::GetAction(GameAction::Fire));
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    for (GameAction a : {GameAction::MoveForward, GameAction::Zoom, GameAction::Fire})
        EXPECT_FALSE(Input::GetAction(a)) << Input::ActionName(a);
    EXPECT_EQ(Input::moveAxis(), glm::vec2(0.0f));
    EXPECT_FALSE(controls->mouseLook()) << "the cursor goes free";
    const glm::vec3 at = Position();
    MouseMotion(40, 0);
    const float yaw = Yaw();
    Frame();
    Frame();
    EXPECT_EQ(Position(), at) << "nothing walks on";
    EXPECT_NEAR(Yaw(), yaw, 1e-4f);

    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_TRUE(controls->mouseLook());
}

TEST_F(DesktopControlsTest, EscapeAndPausesLetTheCursorGoAndAClickTakesItBack) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    Frame();
    ASSERT_TRUE(controls->mouseLook());
    Key(SDLK_ESCAPE, true);
    Key(SDLK_ESCAPE, false);
    Frame();
    EXPECT_FALSE(controls->mouseLook());
    MouseButton(SDL_BUTTON_LEFT, true);
    MouseButton(SDL_BUTTON_LEFT, false);
    Frame();
    Frame();
    EXPECT_TRUE(controls->mouseLook());
    EXPECT_FALSE(Input::GetAction(GameAction::Fire)) << "the click that takes the cursor back does not shoot";

    // A popup pauses the game: the cursor is free until it closes.
    engine::PauseToken pause = engine::PauseStack::Request("options");
    Frame();
    EXPECT_FALSE(controls->mouseLook());
    pause.Release();
    Frame();
    EXPECT_TRUE(controls->mouseLook());

    // Once the HUD blocks the player's actions (an exit, the death) the mouse is a pointer.
    hud->BlockToPlayerAction();
    Frame();
    EXPECT_FALSE(controls->mouseLook());
}

// At 00:00 the exits open and the banner sends the player to a portal: the keys, the mouse and
// the gamepad walk, look and press on as the touch controls do, until an exit blocks them.
TEST_F(DesktopControlsTest, WhenTheClockHasRunOutTheDesktopStillWalksLooksAndPresses) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    hud->nowStageTime = 2;
    RunOutTheClock();
    ASSERT_TRUE(bm->activePortal);
    ASSERT_FALSE(bm->onPlaying);
    EXPECT_EQ(hud->timeText, "00:00");
    Frame();
    EXPECT_TRUE(controls->mouseLook());

    const float yaw = Yaw();
    MouseMotion(25, 0);
    Frame();
    EXPECT_NEAR(Yaw() - yaw, 25 * DegreesPerPixel(), 1e-3f);
    cam->localEulerAngles = glm::vec3(0.0f);
    Frame();
    glm::vec3 start = Position();
    Key(SDLK_w, true);
    for (int i = 0; i < 10; ++i) Frame();
    Key(SDLK_w, false);
    Frame();
    EXPECT_GT(Position().z - start.z, 0.1f);
    Key(SDLK_f, true);
    Key(SDLK_f, false);
    Frame();
    EXPECT_EQ(kick->presses, 1);
    MouseButton(SDL_BUTTON_LEFT, true);
    Frame();
    EXPECT_TRUE(Input::GetAction(GameAction::Fire));
    MouseButton(SDL_BUTTON_LEFT, false);
    Frame();

    // The gamepad, through SDL's virtual controller where this SDL has one.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = engine::AttachVirtualController("Test pad");
    if (index >= 0) {
        Frame();
        SDL_Joystick* pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr);
        cam->localEulerAngles = glm::vec3(0.0f);
        start = Position();
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);  // forward
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX);
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_GT(glm::length(Position() - start), 0.1f) << "the left stick walks";
        EXPECT_GT(Yaw(), 1.0f) << "the right stick turns";
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
        Frame();
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
        Frame();
        EXPECT_EQ(kick->presses, 2) << "pad B kicks";
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(index);
        Frame();
    }
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);

    // Into an exit: the HUD blocks the player's actions, and the desktop lets go with it.
    hud->BlockToPlayerAction();
    Frame();
    EXPECT_FALSE(controls->mouseLook());
    start = Position();
    Key(SDLK_w, true);
    Key(SDLK_f, true);
    for (int i = 0; i < 10; ++i) Frame();
    Key(SDLK_w, false);
    Key(SDLK_f, false);
    Frame();
    EXPECT_EQ(Position(), start);
    EXPECT_EQ(kick->presses, index >= 0 ? 2 : 1);
}

}  // namespace
