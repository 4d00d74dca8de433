/*
 * Checks the path from a PlayerOps to what the game reads: an applier turns it into SDL events for
 * one device, the app's frame pumps them, and Input then reports the actions, look and movement.
 * The first fixture also records the events through an SDL watch, so its tests see both ends; the
 * second reads the camera's heading and the player's position instead. An applier has to be
 * started before operations are applied. Both fixtures touch process-wide state (bindings, Input,
 * Screen), which teardown puts back. Without a window the tests skip.
 */
#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/InputBindings.h"
#include "engine/platform/SyntheticInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINavigation.h"
#include "engine/core/Mathf.h"
#include "game/bot/DeviceOpsApplier.h"
#include "game/hud/DesktopControls.h"
#include "game/controls/FPSCamera.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/BalanceManager.h"
#include "tests/game/battle/BattleFieldFixture.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/HiddenWindow.h"

namespace {

using engine::GameAction;
using engine::Input;
using game::BotDevice;
using game::PlayerOps;

// The bot's operations on a desktop device, through a hidden window's real event queue: which
// SDL event each operation makes and which game operation the input layer then holds, as the
// battle's desktop controls read it.
class DeviceOpsApplierTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::InputBindings::ResetForTest();
        engine::DesktopApp::Config cfg;
        cfg.draw = false;
        opened = testing_support::OpenHiddenWindow(app, cfg, reason);
        // Stays null when no window could be opened, so a test has to check `opened` and skip
        // before it dereferences `input`.
        if (opened) input = std::make_unique<engine::SyntheticInput>(app.windowId());
        // SDL calls the watch as each event is posted, before the app's pump takes it off the
        // queue, so recording does not use events up.
        SDL_AddEventWatch(&Watch, this);
    }
    void TearDown() override {
        // SDL matches both the function and the pointer, so these have to be the pair given in
        // SetUp. A watch left behind would go on writing into this fixture after it is destroyed.
        SDL_DelEventWatch(&Watch, this);
        // Undone in the reverse of how they were made: the applier was built on `input`, and
        // `input` on the window that Close takes down.
        applier.reset();
        input.reset();
        app.Close();
        UITest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::InputBindings::ResetForTest();
        Input::Reset();
    }
    // Static because SDL wants a plain function; the fixture comes back through the user pointer.
    // SDL ignores what a watch returns, so the 0 drops nothing.
    static int Watch(void* self, SDL_Event* e) {
        static_cast<DeviceOpsApplierTest*>(self)->events.push_back(*e);
        return 0;
    }
    // Makes and starts the applier for one device; on failure the text goes into `reason`, which
    // callers print. Callers reset the previous applier first, since this assignment would
    // otherwise build the new one while the old one was still alive.
    bool Use(BotDevice device) {
        applier = std::make_unique<game::DeviceOpsApplier>(device, *input);
        std::string error;
        if (!applier->Start(error)) {
            reason = error;
            return false;
        }
        Frame();  // a gamepad's arrival is read by the pump
        return true;
    }
    void Frame() {
        Input::SetMouseLook(look);  // the battle's look mode, which the desktop controls turn on
        // The test clock only moves here, so each frame lasts exactly 1/60 s; the expected stick
        // turn of lookSpeed / 60 rests on that.
        clock.Advance(1.0 / 60.0);
        app.Frame(*engine);
    }
    // Applies one frame of operations and runs the frame; the events it made are in `events`.
    void Play(const PlayerOps& ops) {
        // Cleared before Apply, not after, because the watch already records while Apply posts its
        // events. A caller that cares about several frames has to gather its findings after each
        // Play.
        events.clear();
        applier->Apply(ops);
        Frame();
    }
    // Looks through the last Play's events only. `code` means a keycode, a mouse button, a pad
    // button or an axis, depending on `type`.
    bool Saw(Uint32 type, int code) const {
        for (const SDL_Event& e : events) {
            if (e.type != type) continue;
            switch (type) {
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == code) return true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == code) return true;
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                    if (e.cbutton.button == code) return true;
                    break;
                case SDL_CONTROLLERAXISMOTION:
                    // Axis values run to 32767, so this asks for about half deflection or more: a
                    // trigger really pulled, not one returning to rest at 0.
                    if (e.caxis.axis == code && e.caxis.value > 16000) return true;
                    break;
                // For other event types the type alone is a match and `code` is not looked at.
                default: return true;
            }
        }
        return false;
    }

    engine::DesktopApp app;
    bool opened = false;
    std::string reason;
    std::unique_ptr<engine::SyntheticInput> input;
    std::unique_ptr<game::DeviceOpsApplier> applier;
    std::vector<SDL_Event> events;
    // Tests of menus set this to false, and it takes effect at the next Frame.
    bool look = true;
};

struct Case {
    const char* what;
    std::function<void(PlayerOps&)> set;
    Uint32 keyboardEvent;
    int keyboardCode;
    // 0 means the device makes no event to look for; the two movement rows use it, since a pad
    // moves by its left stick, and the test then checks the move axis instead.
    Uint32 gamepadEvent;
    int gamepadCode;
    GameAction action;
    bool held;  // held while the operation is; else pressed this frame and let go the next
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"fire", [](PlayerOps& o) { o.fire = true; }, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_CONTROLLERAXISMOTION,
         SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GameAction::Fire, true},
        {"zoom", [](PlayerOps& o) { o.zoom = true; }, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, SDL_CONTROLLERAXISMOTION,
         SDL_CONTROLLER_AXIS_TRIGGERLEFT, GameAction::Zoom, true},
        {"forward",
         [](PlayerOps& o) {
             // Mostly forward with a slight lean, which has to count as W on the keyboard. Its
             // length is about 0.906, just over the 0.9 the stick check asks for.
             o.move = {0.1f, 0.9f};
         },
         SDL_KEYDOWN, SDLK_w, 0, 0, GameAction::MoveForward, true},
        {"back and left",
         [](PlayerOps& o) {
             // The row looks for the S key but checks the MoveLeft action, so between them both
             // halves of the diagonal are covered. Its length is about 0.99.
             o.move = {-0.7f, -0.7f};
         },
         SDL_KEYDOWN, SDLK_s, 0, 0, GameAction::MoveLeft, true},
        {"reload", [](PlayerOps& o) { o.reload = true; }, SDL_KEYDOWN, SDLK_r, SDL_CONTROLLERBUTTONDOWN,
         SDL_CONTROLLER_BUTTON_X, GameAction::Reload, false},
        {"jump", [](PlayerOps& o) { o.jump = true; }, SDL_KEYDOWN, SDLK_SPACE, SDL_CONTROLLERBUTTONDOWN,
         SDL_CONTROLLER_BUTTON_A, GameAction::Jump, false},
        {"kick", [](PlayerOps& o) { o.kick = true; }, SDL_KEYDOWN, SDLK_f, SDL_CONTROLLERBUTTONDOWN,
         SDL_CONTROLLER_BUTTON_B, GameAction::Kick, false},
        {"weapon", [](PlayerOps& o) { o.toggleWeapon = true; }, SDL_KEYDOWN, SDLK_q, SDL_CONTROLLERBUTTONDOWN,
         SDL_CONTROLLER_BUTTON_Y, GameAction::ToggleWeapon, false},
        {"rocket", [](PlayerOps& o) { o.rocket = true; }, SDL_KEYDOWN, SDLK_1, SDL_CONTROLLERBUTTONDOWN,
         SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GameAction::Rocket, false},
        {"stim pack", [](PlayerOps& o) { o.stim = true; }, SDL_KEYDOWN, SDLK_2, SDL_CONTROLLERBUTTONDOWN,
         SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GameAction::Stimpack, false},
        {"back", [](PlayerOps& o) { o.back = true; }, SDL_KEYDOWN, SDLK_ESCAPE, SDL_CONTROLLERBUTTONDOWN,
         SDL_CONTROLLER_BUTTON_START, GameAction::Back, false},
    };
    return cases;
}

TEST_F(DeviceOpsApplierTest, EachOperationMakesItsDevicesEventAndTheGameOperation) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    for (BotDevice device : {BotDevice::Keyboard, BotDevice::Gamepad}) {
        const bool keys = device == BotDevice::Keyboard;
        ASSERT_TRUE(Use(device)) << reason;
        for (const Case& c : Cases()) {
            SCOPED_TRACE(std::string(keys ? "keyboard: " : "gamepad: ") + c.what);
            PlayerOps ops;
            c.set(ops);
            Play(ops);
            const Uint32 type = keys ? c.keyboardEvent : c.gamepadEvent;
            if (type) {
                EXPECT_TRUE(Saw(type, keys ? c.keyboardCode : c.gamepadCode));
                EXPECT_TRUE(Input::GetActionDown(c.action));
            } else {
                EXPECT_GT(glm::length(Input::moveAxis()), 0.9f);  // the left stick, no key
            }
            // The next frame: a held operation stays held, a tap has been let go.
            Play(c.held ? ops : PlayerOps{});
            // On the gamepad's movement rows the action is not consulted: the second half is true
            // there and both rows are `held`, so the comparison holds whatever the stick does.
            EXPECT_EQ(Input::GetAction(c.action) || (!keys && !type), c.held);
            // An empty frame lets go of held operations, so the next row starts from rest and its
            // GetActionDown sees a new press.
            Play(PlayerOps{});
            EXPECT_FALSE(Input::GetAction(c.action));
            EXPECT_EQ(Input::moveAxis(), glm::vec2(0.0f));
        }
        applier->Release();
        applier.reset();
        // Runs a frame with no applier, so events still queued from this device are pumped before
        // the other device starts.
        Frame();
    }
}

// The view turns by the drag the bot asks for, through the mouse's counts or the right stick,
// which turns by the table's look speed, up to its full deflection.
TEST_F(DeviceOpsApplierTest, ALookBecomesMouseCountsOrTheRightStick) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    ASSERT_TRUE(Use(BotDevice::Keyboard));
    PlayerOps ops;
    ops.look = {30.0f, -12.0f};  // right and up
    Play(ops);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].type, SDL_MOUSEMOTION);
    EXPECT_EQ(events[0].motion.xrel, 30);
    EXPECT_EQ(events[0].motion.yrel, -12);
    // The sign of y flips on the way: SDL counts downwards as positive, lookDelta upwards, so a
    // drag of -12 arrives as +12.
    EXPECT_EQ(Input::lookDelta(), glm::vec2(30.0f, 12.0f));
    // Fractions of a count are kept for the next movement, not lost.
    ops.look = {0.5f, 0.0f};
    Play(ops);
    EXPECT_EQ(Input::lookDelta(), glm::vec2(0.0f));
    Play(ops);
    // Two halves make one count: the first 0.5 gave no movement and was carried over, and the
    // second brings the sum to 1.
    EXPECT_EQ(Input::lookDelta(), glm::vec2(1.0f, 0.0f));
    applier.reset();

    ASSERT_TRUE(Use(BotDevice::Gamepad)) << reason;
    ops.look = {6.0f, -3.0f};
    Play(ops);
    // The first frame sets the stick and the second reads a steady deflection, so only the second
    // is measured.
    Play(ops);
    EXPECT_NEAR(Input::lookDelta().x, 6.0f, 0.05f);
    EXPECT_NEAR(Input::lookDelta().y, 3.0f, 0.05f);
    ops.look = {100.0f, 0.0f};  // beyond the stick's reach in one frame
    Play(ops);
    Play(ops);
    // The look speed is per second, so one frame of 1/60 s can turn at most a sixtieth of it,
    // however large the drag asked for.
    EXPECT_NEAR(Input::lookDelta().x, engine::InputBindings::map().gamepad.lookSpeed / 60.0f, 0.05f);
    Play(PlayerOps{});
    Play(PlayerOps{});
    EXPECT_EQ(Input::lookDelta(), glm::vec2(0.0f));
}

// The keys come from the live table: a rebound operation is pressed on its new key or button.
TEST_F(DeviceOpsApplierTest, TheBindingsAreTheLiveTables) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    // Only the key is changed here and only the pad button on the next line, so each device below
    // has one rebound operation to show.
    engine::InputBindings::map().Rebind(GameAction::Reload, engine::InputMap::Device::Key, SDLK_t);
    engine::InputBindings::map().Rebind(GameAction::Jump, engine::InputMap::Device::Pad, SDL_CONTROLLER_BUTTON_BACK);
    PlayerOps ops;
    ops.reload = ops.jump = true;
    ASSERT_TRUE(Use(BotDevice::Keyboard));
    Play(ops);
    EXPECT_TRUE(Saw(SDL_KEYDOWN, SDLK_t));
    EXPECT_FALSE(Saw(SDL_KEYDOWN, SDLK_r));
    EXPECT_TRUE(Input::GetActionDown(GameAction::Reload));
    applier->Release();
    applier.reset();
    ASSERT_TRUE(Use(BotDevice::Gamepad)) << reason;
    Play(ops);
    EXPECT_TRUE(Saw(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK));
    EXPECT_TRUE(Input::GetActionDown(GameAction::Jump));
    // An operation the table leaves unbound cannot be done: nothing is pressed.
    std::erase_if(engine::InputBindings::map().bindings,
                  [](const engine::InputMap::Binding& b) { return b.action == GameAction::Kick; });
    // Lets go of reload and jump before the kick is tried, so the last check starts with nothing
    // held.
    Play(PlayerOps{});
    ops = {};
    ops.kick = true;
    Play(ops);
    EXPECT_FALSE(Input::GetActionDown(GameAction::Kick));
}

// Off the battle a button is reached through the focus navigation: the arrows or the d-pad bring
// the focus to it and Return or A presses it, with no pointer at all.
TEST_F(DeviceOpsApplierTest, AButtonIsReachedAndPressedByTheFocus) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    look = false;  // off the battle
    // Runs once so that the mouse look is already off before the widgets are made.
    Frame();
    auto* panel = MakePanel("Panel", 1);
    auto* widget = MakeWidget("Play", panel->transform(), {150, -80}, 120, 60);
    auto* other = MakeWidget("Other", panel->transform(), {-150, 80}, 120, 60);  // the first focus
    other->gameObject()->AddComponent<engine::UIButton>();
    auto* button = widget->gameObject()->AddComponent<engine::UIButton>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    for (BotDevice device : {BotDevice::Keyboard, BotDevice::Gamepad}) {
        SCOPED_TRACE(device == BotDevice::Keyboard ? "keyboard" : "gamepad");
        ASSERT_TRUE(Use(device)) << reason;
        // Forgets the focus the previous device left on the button; otherwise the second pass
        // could press it without moving, and `moved` would stay false.
        engine::UINavigation::Reset();
        clicks = 0;
        PlayerOps ops;
        ops.SetButton("Play");
        bool pointer = false, moved = false, pressed = false;
        for (int frame = 0; frame < 30 && clicks == 0; ++frame) {
            // Asks on frames 0, 10 and 20 and plays empty operations between them, so the applier
            // has to carry the walk to the button on by itself.
            Play(frame % 10 == 0 ? ops : PlayerOps{});  // asked again while on its way
            for (const SDL_Event& e : events) pointer |= e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
            moved |= device == BotDevice::Keyboard ? Saw(SDL_KEYDOWN, SDLK_RIGHT) || Saw(SDL_KEYDOWN, SDLK_DOWN)
                                                   : Saw(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ||
                                                         Saw(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            pressed |= device == BotDevice::Keyboard ? Saw(SDL_KEYDOWN, SDLK_RETURN)
                                                     : Saw(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
        }
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(moved && pressed);
        EXPECT_FALSE(pointer);
        // Idle frames after the click would show a second one if the press were repeated or still
        // held.
        for (int frame = 0; frame < 10; ++frame) Play(PlayerOps{});
        EXPECT_EQ(clicks, 1) << "one press, one click";
        // A name no widget here carries: asking for it must not press whatever has the focus,
        // which is still the Play button.
        ops.SetButton("Missing");
        Play(ops);
        Play(PlayerOps{});
        EXPECT_EQ(clicks, 1);
        applier.reset();
    }
}

// In battle the same operations reach the desktop controls: the view turns by the drag asked
// for and the player walks along it.
class DeviceOpsInBattleTest : public battle_test::BattleFieldTest {
protected:
    void SetUp() override {
        BattleFieldTest::SetUp();
        engine::InputBindings::ResetForTest();
        engine::DesktopApp::Config cfg;
        cfg.draw = false;
        opened = testing_support::OpenHiddenWindow(app, cfg, reason);
        if (opened) input = std::make_unique<engine::SyntheticInput>(app.windowId());
        cam = camera->AddComponent<game::FPSCamera>();
        // DegreesPerPixel below repeats this 0.2, so the two have to change together.
        game::FPSCamera::sensitivity = 0.2f;
        game::FPSCamera::magneticWeight = 0.0f;
        // The desktop controls act while the HUD's touch controls do.
        auto* hud = engine::GameObject::Create("HUD")->AddComponent<game::InGameUIBase>();
        hud->characterWeapon = weapon;
        hud->playerUnit = player;
        bm->inGameUIBase = hud;
        hud->StartGame();
        playerObject->AddComponent<game::DesktopControls>();
        game::BalanceManager::ResetInstanceForTest();
        // Set after the reset, so the speed lands on the new instance and not on the one just
        // dropped.
        game::BalanceManager::instance().SetPlayerMoveSpeed(1.0f, 1.0f);
    }
    void TearDown() override {
        applier.reset();
        input.reset();
        app.Close();
        BattleFieldTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::InputBindings::ResetForTest();
        Input::Reset();
    }
    void Play(const PlayerOps& ops, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            applier->Apply(ops);
            clock.Advance(1.0 / 60.0);
            app.Frame(*engine);
        }
    }
    float Yaw() const { return engine::Mathf::WrapAngle(cam->localEulerAngles.y); }
    // Scales with the window's width: at 1280 wide a pixel turns 0.2 degrees, at 640 wide 0.4.
    float DegreesPerPixel() const { return 0.2f * 1280.0f / float(engine::Screen::width); }

    engine::DesktopApp app;
    bool opened = false;
    std::string reason;
    game::FPSCamera* cam = nullptr;
    std::unique_ptr<engine::SyntheticInput> input;
    std::unique_ptr<game::DeviceOpsApplier> applier;
};

TEST_F(DeviceOpsInBattleTest, TheDesktopControlsTurnAndWalkAsAsked) {
    if (!opened) GTEST_SKIP() << "no window: " << reason;
    for (BotDevice device : {BotDevice::Keyboard, BotDevice::Gamepad}) {
        SCOPED_TRACE(device == BotDevice::Keyboard ? "keyboard" : "gamepad");
        applier = std::make_unique<game::DeviceOpsApplier>(device, *input);
        std::string error;
        ASSERT_TRUE(applier->Start(error)) << error;
        cam->localEulerAngles = glm::vec3(0.0f);
        Play(PlayerOps{}, 2);
        PlayerOps ops;
        ops.look = {8.0f, 0.0f};
        Play(ops);  // the stick turns by the frame before's length, from the next frame on
        // The heading is taken after the first look frame so that the stick's late start is left
        // out. The three frames after it should turn 3 * 8 pixels, which is 4.8 degrees at 1280
        // wide.
        const float yaw = Yaw();
        Play(ops, 3);
        EXPECT_NEAR(Yaw() - yaw, 3 * 8.0f * DegreesPerPixel(), 0.05f);
        Play(PlayerOps{}, 2);

        // Facing 0 makes forward the +z axis, which is why the walk is judged by z, with x allowed
        // a fifth of it as drift.
        cam->localEulerAngles = glm::vec3(0.0f);
        const glm::vec3 start = playerObject->transform()->position();
        ops = {};
        ops.move = {0.0f, 1.0f};
        Play(ops, 10);
        Play(PlayerOps{}, 2);
        const glm::vec3 walked = playerObject->transform()->position() - start;
        EXPECT_GT(walked.z, 0.1f);
        EXPECT_LT(std::abs(walked.x), walked.z * 0.2f);
        applier->Release();
        // One more frame without Apply pumps what is still queued before the applier goes and the
        // next device takes over.
        clock.Advance(1.0 / 60.0);
        app.Frame(*engine);
        applier.reset();
    }
}

}  // namespace
