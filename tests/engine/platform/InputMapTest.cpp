/*
 * Builds SDL events by hand, feeds them to an InputRouter and checks what comes out in the global
 * Input state and in a recorded list of touches. Keys and look-mode mouse buttons become game
 * actions, while outside look mode the mouse becomes touches, as fingers do. Input and the touch
 * log are static, so the fixture resets both around each test, and Input::BeginFrame marks where
 * one frame's presses and releases stop counting as new. The later tests parse or load edited
 * binding tables, and the last one sends fingers on to real widgets.
 */
#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/InputMap.h"
#include "engine/platform/InputRouter.h"
#include "engine/platform/WidgetPass.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Stands in for the receiver of touches. The functions are static because the sink is filled with
// plain function addresses that carry no object, so the log outlives a test and has to be cleared
// before the next one.
struct TouchLog {
    static inline std::vector<std::pair<char, int>> events;  // ('d'/'m'/'u', finger)
    // Touches and scrolls both append here, so an index matches the same index in events only as
    // long as no scroll has been recorded.
    static inline std::vector<glm::vec2> positions;
    static void Down(int id, glm::vec2 p) { Add('d', id, p); }
    static void Move(int id, glm::vec2 p) { Add('m', id, p); }
    static void Up(int id, glm::vec2 p) { Add('u', id, p); }
    static inline std::vector<float> scrolls;
    static void Scroll(glm::vec2 p, float notches) {
        scrolls.push_back(notches);
        positions.push_back(p);
    }
    static void Add(char k, int id, glm::vec2 p) {
        events.push_back({k, id});
        positions.push_back(p);
    }
};

class InputMapTest : public testing_support::EngineTest {
protected:
    // The logs are emptied before the sink is hooked up, so a test sees only its own touches.
    // TearDown unhooks the sink again, as it is global and would go on pointing at TouchLog.
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        TouchLog::events.clear();
        TouchLog::positions.clear();
        TouchLog::scrolls.clear();
        Input::touchSink = {&TouchLog::Down, &TouchLog::Move, &TouchLog::Up, &TouchLog::Scroll};
        // The expected positions in these tests rest on this size. Mouse y counts from the top and
        // touch y from the bottom, so a mouse y of 400 becomes 500 - 400 = 100.
        router.SetScreenSize(1000, 500);
    }
    void TearDown() override {
        Input::touchSink = {};
        Input::Reset();
        EngineTest::TearDown();
    }
    // Inside the fixture this name hides the engine::Key enum, which is why the tests spell the
    // enum with its namespace. Fields not set here stay zero from the braces.
    void Key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        router.Handle(e);
    }
    void Button(int b, bool down, int x = 100, int y = 100) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = Uint8(b);
        e.button.x = x;
        e.button.y = y;
        router.Handle(e);
    }
    void Motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        router.Handle(e);
    }
    // SDL gives finger positions as fractions of the window, from the top left. On the 1000 by 500
    // screen (0.1, 0.8) is the touch (100, 100), as (1 - 0.8) * 500 = 100.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        router.Handle(e);
    }
    // Made anew for each test, so no held key or finger carries over. It reads the bindings from
    // the content directory, so a change to input.json there can change what these tests see. It
    // is built before SetUp runs.
    InputRouter router{InputMap::Load(testing_support::SourceContentDir() + "/config/input.json")};
};

// A key of 0 marks a row that is pressed with a mouse button instead. Each row runs over two
// frames: the press in the first, then the hold and the release in the second.
TEST_F(InputMapTest, KeysAndButtonsDriveTheGameOperations) {
    struct Case {
        SDL_Keycode key;
        int button;
        GameAction action;
    } cases[] = {
        {SDLK_w, 0, GameAction::MoveForward},   {SDLK_s, 0, GameAction::MoveBack},
        {SDLK_a, 0, GameAction::MoveLeft},      {SDLK_d, 0, GameAction::MoveRight},
        {SDLK_r, 0, GameAction::Reload},        {SDLK_SPACE, 0, GameAction::Jump},
        {SDLK_q, 0, GameAction::ToggleWeapon},  {SDLK_f, 0, GameAction::Kick},
        {SDLK_1, 0, GameAction::Rocket},        {SDLK_2, 0, GameAction::Stimpack},
        {SDLK_ESCAPE, 0, GameAction::Back},     {SDLK_F11, 0, GameAction::FullScreen},
        {0, SDL_BUTTON_LEFT, GameAction::Fire}, {0, SDL_BUTTON_RIGHT, GameAction::Zoom},
    };
    // Mouse buttons reach Fire and Zoom only in look mode; without this the left button would be
    // logged as a touch.
    Input::SetMouseLook(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Input::ActionName(c.action)));
        Input::BeginFrame();
        c.key ? Key(c.key, true) : Button(c.button, true);
        EXPECT_TRUE(Input::GetActionDown(c.action));
        EXPECT_TRUE(Input::GetAction(c.action));
        // The new frame ends the "down" report while the action itself stays held, so the check
        // after the repeat would catch a repeat counted as a second press.
        Input::BeginFrame();
        if (c.key) Key(c.key, true, true);  // auto-repeat is not a new press
        EXPECT_FALSE(Input::GetActionDown(c.action));
        c.key ? Key(c.key, false) : Button(c.button, false);
        EXPECT_TRUE(Input::GetActionUp(c.action));
        EXPECT_FALSE(Input::GetAction(c.action));
    }
    EXPECT_TRUE(TouchLog::events.empty());  // look mode: the mouse is no touch
}

// Raw keys follow the keyboard whether or not the table binds them (F11 is bound, the others not).
TEST_F(InputMapTest, RawKeysReportPressHoldAndReleaseByFrame) {
    struct Case {
        SDL_Keycode sdl;
        engine::Key key;
    };
    const Case cases[] = {{SDLK_KP_MINUS, engine::Key::KeypadMinus},
                          {SDLK_F1, engine::Key::F1},
                          {SDLK_F11, engine::Key::F11},
                          {SDLK_F12, engine::Key::F12},
                          {SDLK_a, engine::Key::A},
                          {SDLK_7, engine::Key::Alpha7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        Input::BeginFrame();
        Key(c.sdl, true);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        Input::BeginFrame();
        Key(c.sdl, true, true);  // auto-repeat is no new press
        EXPECT_FALSE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        Key(c.sdl, false);
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
        // The release is reported for the rest of the frame it happened in, and only a new frame
        // clears it.
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetKeyUp(c.key));
    }
    // A tap within one frame still counts as pressed that frame.
    Input::BeginFrame();
    Key(SDLK_KP_MINUS, true);
    Key(SDLK_KP_MINUS, false);
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::KeypadMinus));
    EXPECT_FALSE(Input::GetKey(engine::Key::KeypadMinus));
    // Focus lost while held: released.
    Key(SDLK_F5, true);
    // No SDL_KEYUP is sent for F5, so the release can come only from the router's own record of
    // what is held.
    router.ReleaseAll();
    EXPECT_FALSE(Input::GetKey(engine::Key::F5));
    // A key with no counterpart in engine::Key gives an empty optional, not some default key.
    EXPECT_FALSE(engine::InputRouter::KeyOf(SDLK_CAPSLOCK).has_value());
}

TEST_F(InputMapTest, MovementKeysMakeANormalisedStickAndTwoKeysShareOne) {
    Key(SDLK_w, true);
    Key(SDLK_d, true);
    // Forward and right together would be (1, 1), with a length of about 1.414. Scaled to length 1
    // each part is 0.7071, so walking diagonally is no faster.
    glm::vec2 m = Input::moveAxis();
    EXPECT_NEAR(m.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(m.y, 0.7071f, 1e-4f);
    Key(SDLK_UP, true);  // a second key for forward
    // Up still holds the forward action, so letting go of W must not end it. Once Up is released
    // too, only D is left and the stick reads (1, 0).
    Key(SDLK_w, false);
    EXPECT_TRUE(Input::GetAction(GameAction::MoveForward));
    Key(SDLK_UP, false);
    EXPECT_EQ(Input::moveAxis(), glm::vec2(1, 0));
}

TEST_F(InputMapTest, MouseLooksInLookModeAndTouchesOtherwise) {
    Input::SetMouseLook(true);
    Motion(10, 10, 4, -3);
    Motion(12, 10, 2, 0);
    // Motions within a frame add up: 4 + 2 = 6 across, and -3 + 0 turned over to 3, since SDL's y
    // grows downward. BeginFrame then sets the sum back to zero.
    EXPECT_EQ(Input::lookDelta(), glm::vec2(6, 3));  // y up
    Input::BeginFrame();
    EXPECT_EQ(Input::lookDelta(), glm::vec2(0, 0));

    Input::SetMouseLook(false);
    Button(SDL_BUTTON_LEFT, true, 100, 400);
    Motion(150, 380, 50, -20);
    Button(SDL_BUTTON_LEFT, false, 150, 380);
    EXPECT_FALSE(Input::GetAction(GameAction::Fire));
    const std::vector<std::pair<char, int>> expected = {{'d', 0}, {'m', 0}, {'u', 0}};
    EXPECT_EQ(TouchLog::events, expected);
    EXPECT_EQ(TouchLog::positions[0], glm::vec2(100, 100));  // from the bottom of the 500-pixel screen
    // The move is logged at its own place: 500 - 380 = 120 from the bottom.
    EXPECT_EQ(TouchLog::positions[1], glm::vec2(150, 120));
}

// Look mode may change while a button is held (a popup opens mid-burst): the release ends what
// the press began, so fire is not left held and a touch is not left down.
TEST_F(InputMapTest, AButtonReleaseEndsWhatItsPressBeganWhenLookModeChanges) {
    Input::SetMouseLook(true);
    Button(SDL_BUTTON_LEFT, true);
    Button(SDL_BUTTON_RIGHT, true);
    Input::SetMouseLook(false);
    Button(SDL_BUTTON_LEFT, false);
    Button(SDL_BUTTON_RIGHT, false);
    EXPECT_FALSE(Input::GetAction(GameAction::Fire));
    EXPECT_FALSE(Input::GetAction(GameAction::Zoom));
    EXPECT_TRUE(TouchLog::events.empty());

    // The other way round: the press was a touch, so its release has to lift that touch although
    // look mode is on by then, and must not be taken for Fire.
    Button(SDL_BUTTON_LEFT, true);
    Input::SetMouseLook(true);
    Button(SDL_BUTTON_LEFT, false);
    const std::vector<std::pair<char, int>> touch = {{'d', 0}, {'u', 0}};
    EXPECT_EQ(TouchLog::events, touch);
    EXPECT_FALSE(Input::GetAction(GameAction::Fire));
    Button(SDL_BUTTON_LEFT, true);  // and the next press in look mode fires
    EXPECT_TRUE(Input::GetActionDown(GameAction::Fire));
}

TEST_F(InputMapTest, ReleasingEverythingEndsHeldButtonsAndTouches) {
    Button(SDL_BUTTON_LEFT, true, 100, 400);
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    Input::SetMouseLook(true);
    // Pressed in look mode, so it is held as Zoom and adds no touch to the log. The two entries so
    // far are the mouse and the finger, both still down.
    Button(SDL_BUTTON_RIGHT, true, 100, 400);
    router.ReleaseAll();
    EXPECT_FALSE(Input::GetAction(GameAction::Zoom));
    EXPECT_FALSE(Input::GetMouseButton(SDL_BUTTON_RIGHT));
    // Two presses and two releases. This is an ASSERT because the lines below index into the log
    // and would read past its end if it were shorter.
    ASSERT_EQ(TouchLog::events.size(), 4u);
    EXPECT_EQ(TouchLog::events[2], std::make_pair('u', 0));
    // The mouse touch is lifted where the pointer last was, (100, 400) in window pixels, which is
    // (100, 100) from the bottom.
    EXPECT_EQ(TouchLog::positions[2], glm::vec2(100, 100));
    EXPECT_EQ(TouchLog::events[3], std::make_pair('u', TouchLog::events[1].second));
    router.ReleaseAll();  // nothing left to release
    EXPECT_EQ(TouchLog::events.size(), 4u);
}

// The device a person used last decides what tips name; a pad at rest or a key's release
// does not take that over.
TEST_F(InputMapTest, TheLastDeviceUsedIsTheOneThatPressedOrMovedLast) {
    // SDL_Event is a union, so an axis event and a button event keep the code in different members
    // and only the one matching the type may be filled.
    auto pad = [&](Uint32 type, int code, int value = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_CONTROLLERAXISMOTION) {
            e.caxis.axis = Uint8(code);
            e.caxis.value = Sint16(value);
        } else {
            e.cbutton.button = Uint8(code);
        }
        router.Handle(e);
    };
    // Touch is the starting value after Input::Reset, before any device has been used.
    EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);
    Key(SDLK_w, true);
    EXPECT_EQ(Input::lastDevice(), InputDevice::KeyboardMouse);
    pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // drift inside the dead zone
    EXPECT_EQ(Input::lastDevice(), InputDevice::KeyboardMouse);
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    Key(SDLK_w, false);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);
    // A value of -30000 is about 92% of the way to the end of the axis, well past the dead zone,
    // while the 3000 above is about 9%. The sign does not matter.
    pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_RIGHTY, -30000);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    // Look mode is off, so this click also goes out as a touch, yet the device is judged by the
    // hardware that sent it.
    Button(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(Input::lastDevice(), InputDevice::KeyboardMouse);
}

// The wheel changes weapon in look mode and scrolls what lies under the pointer otherwise.
TEST_F(InputMapTest, TheWheelScrollsUnderThePointerOutsideLookMode) {
    auto wheel = [&](int x, int y, bool flipped = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = x;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        router.Handle(e);
    };
    // The wheel events below carry no position, so the router has to remember this one. It becomes
    // (300, 500 - 100) = (300, 400).
    Motion(300, 100, 0, 0);
    wheel(0, -1);
    wheel(0, 2);
    wheel(1, 0);  // sideways to the right: on, like a turn down
    wheel(0, 1, true);
    // In order: one notch down, two up, one to the right counted as down, and one up turned over
    // by the flipped direction to -1.
    EXPECT_EQ(TouchLog::scrolls, (std::vector<float>{-1, 2, -1, -1}));
    ASSERT_FALSE(TouchLog::positions.empty());
    EXPECT_EQ(TouchLog::positions.back(), glm::vec2(300, 400));  // screen pixels from the bottom
    Input::SetMouseLook(true);
    Input::BeginFrame();
    wheel(0, -1);
    EXPECT_TRUE(Input::GetActionDown(GameAction::ToggleWeapon));
    // Still the four from before: in look mode the wheel switches weapon and scrolls nothing.
    EXPECT_EQ(TouchLog::scrolls.size(), 4u);
}

TEST_F(InputMapTest, TwoFingersAreTwoTouches) {
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.8f);
    Finger(SDL_FINGERDOWN, 91, 0.9f, 0.2f);
    Finger(SDL_FINGERMOTION, 91, 0.8f, 0.2f);
    Finger(SDL_FINGERUP, 77, 0.1f, 0.8f);
    Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);  // lifted: ignored
    Finger(SDL_FINGERUP, 91, 0.8f, 0.2f);
    // Six events went in and five came out, since the motion of the lifted finger 77 is dropped.
    ASSERT_EQ(TouchLog::events.size(), 5u);
    // The touch ids are the router's own choice, so they are read from the log and not assumed to
    // be 77 and 91. They must differ from each other and from the mouse's id, or two touches would
    // be mixed up.
    const int a = TouchLog::events[0].second, b = TouchLog::events[1].second;
    EXPECT_NE(a, b);
    EXPECT_NE(a, InputRouter::kMouseFinger);
    const std::vector<std::pair<char, int>> expected = {{'d', a}, {'d', b}, {'m', b}, {'u', a}, {'u', b}};
    EXPECT_EQ(TouchLog::events, expected);
    EXPECT_NEAR(TouchLog::positions[0].x, 100, 1e-3f);
    EXPECT_NEAR(TouchLog::positions[0].y, 100, 1e-3f);
    EXPECT_NEAR(TouchLog::positions[2].x, 800, 1e-3f);
    EXPECT_NEAR(TouchLog::positions[2].y, 400, 1e-3f);
}

TEST_F(InputMapTest, AnEditedTableIsCheckedAndABrokenOneFallsBack) {
    std::string error;
    auto custom = InputMap::Parse(R"({"bindings": {"Fire": ["Left Ctrl"], "Jump": ["MouseMiddle"]},
                                      "mouseSensitivity": 2.5, "invertY": true})",
                                  error);
    ASSERT_TRUE(custom) << error;
    // One binding for Left Ctrl and one for MouseMiddle. Parse does not add the built-in keys of
    // operations the text leaves out; that shows only after Load, in the next test.
    EXPECT_EQ(std::count_if(custom->bindings.begin(), custom->bindings.end(),
                            [](const InputMap::Binding& b) { return !InputMap::IsGamepad(b.device); }),
              2);
    EXPECT_EQ(custom->mouseSensitivity, 2.5f);

    // Each row pairs a text with a piece of the message it must produce. 1e300 fits a double but
    // not a float, while 1e400 is too large even for a double, so the two fail with different
    // messages.
    const std::pair<const char*, const char*> broken[] = {
        {"{", "not a JSON object"},
        {R"({"keys": {}})", "no \"bindings\""},
        {R"({"bindings": {"Fly": ["X"]}})", "unknown game operation \"Fly\""},
        {R"({"bindings": {"Fire": ["NoSuchKey"]}})", "unknown key or button \"NoSuchKey\""},
        {R"({"bindings": {"Fire": "X"}})", "wants a list"},
        {R"({"bindings": {}, "mouseSensitivity": -1})", "positive number"},
        {R"({"bindings": {}, "mouseSensitivity": 1e300})", "positive number"},
        {R"({"bindings": {}, "mouseSensitivity": 1e400})", "a number is out of range"},
        {R"({"type": 0})", "no \"bindings\""},
    };
    for (const auto& [text, why] : broken) {
        // Cleared for each row, so a message left from the row before cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(InputMap::Parse(text, error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    const auto file = dataDir->path() / "input.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load opens the file.
    std::ofstream(file) << R"({"bindings": {"Fire": ["NoSuchKey"]}})";
    testing::internal::CaptureStderr();
    InputMap fallback = InputMap::Load(file.string());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("NoSuchKey"), std::string::npos);
    // One bad key name discards the whole table: Load complains on stderr and returns as many
    // bindings as the defaults have.
    EXPECT_EQ(fallback.bindings.size(), InputMap::Defaults().bindings.size());
}

// A table that leaves operations out (one from an older version, or trimmed by hand) keeps their
// built-in keys, says so, and never doubles a key the table gave to something else.
TEST_F(InputMapTest, OperationsATableLeavesOutKeepTheirBuiltInKeys) {
    const auto file = dataDir->path() / "input.json";
    std::ofstream(file) << R"({"bindings": {"Jump": ["F"], "Reload": [], "Fire": ["MouseLeft"]}})";
    testing::internal::CaptureStderr();
    // A second router with its own table. The fixture's Key helper feeds the other router, so this
    // test needs its own press, though both write to the same Input.
    InputRouter trimmed{InputMap::Load(file.string())};
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Back"), std::string::npos) << said;
    EXPECT_EQ(said.find("Reload"), std::string::npos) << said;  // unbound on purpose
    auto press = [&](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        // Starting the frame first clears the previous key's press. Down and up then fall in one
        // frame, and GetActionDown still reports the tap afterwards.
        Input::BeginFrame();
        trimmed.Handle(e);
        e.type = SDL_KEYUP;
        trimmed.Handle(e);
    };
    press(SDLK_ESCAPE);
    EXPECT_TRUE(Input::GetActionDown(GameAction::Back));
    press(SDLK_w);
    EXPECT_TRUE(Input::GetActionDown(GameAction::MoveForward));
    // F is Kick's built-in key, but the table gives it to Jump. Kick was left out of the table and
    // still does not get F back, so one key never does both.
    press(SDLK_f);
    EXPECT_TRUE(Input::GetActionDown(GameAction::Jump));
    EXPECT_FALSE(Input::GetActionDown(GameAction::Kick));
    // An empty list means unbound, unlike a missing entry, so R is not restored for Reload.
    press(SDLK_r);
    EXPECT_FALSE(Input::GetActionDown(GameAction::Reload));
}

// Fingers through the router reach the widget toolkit: each presses and drags its own widget.
TEST_F(InputMapTest, TwoFingersPressTwoWidgets) {
    // Replaces the recording sink from SetUp, so touches go to the widgets and TouchLog stays
    // empty. TearDown clears this sink as well.
    Input::touchSink = WidgetPass::ToolkitTouches();
    UITouchDispatcher::Reset();
    UIRoot::SetScreenSize(1000, 500);
    GameObject* rootGo = GameObject::Create("UI Root");
    rootGo->AddComponent<UIRoot>()->activeHeight = 500;  // one UI unit per pixel
    rootGo->AddComponent<UIPanel>();
    std::vector<std::string> log;
    auto make = [&](const char* name, glm::vec2 at) {
        GameObject* go = GameObject::Create(name, rootGo->transform());
        go->transform()->localPosition = {at.x, at.y, 0};
        auto* w = go->AddComponent<UIWidget>();
        w->width = w->height = 100;
        w->raycastTarget = true;
        auto* l = UIEventListener::Get(go);
        std::string n = name;
        // The callbacks hold the local log by reference, so they must not fire once this test has
        // returned. The name is copied into each one.
        l->onPress.Add([&log, n](GameObject*, bool down) { log.push_back(n + (down ? " down" : " up")); });
        l->onDrag.Add([&log, n](GameObject*, glm::vec2) { log.push_back(n + " drag"); });
    };
    // Widget positions count from the screen centre (500, 250), so -400 and -150 give (100, 100).
    // At 100 units square the widget spans 50 to 150 both ways.
    make("Stick", {-400, -150});  // screen (100, 100)
    make("Fire", {400, -150});    // screen (900, 100)
    Finger(SDL_FINGERDOWN, 5, 0.1f, 0.8f);
    Finger(SDL_FINGERDOWN, 6, 0.9f, 0.8f);
    // Moves the first finger from (100, 100) to (120, 110), still inside its widget. Only Stick
    // may report a drag, though the other finger is down too.
    Finger(SDL_FINGERMOTION, 5, 0.12f, 0.78f);
    Finger(SDL_FINGERUP, 6, 0.9f, 0.8f);
    Finger(SDL_FINGERUP, 5, 0.12f, 0.78f);
    const std::vector<std::string> expected = {"Stick down", "Fire down", "Stick drag", "Fire up", "Stick up"};
    EXPECT_EQ(log, expected);
    // The dispatcher's state is static, so it is cleared here as it was at the start and keeps
    // nothing of this test's touches.
    UITouchDispatcher::Reset();
}

}  // namespace
