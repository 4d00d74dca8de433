#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/ButtonPrompts.h"
#include "engine/platform/InputMap.h"
#include "engine/platform/InputRouter.h"
#include "engine/platform/SyntheticInput.h"
#include "engine/ui/Localization.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::ButtonPrompts;
using engine::GameAction;
using engine::Input;
using engine::InputDevice;
using engine::InputMap;
using engine::Localization;
using D = InputMap::Device;
using L = InputMap::PadLabels;

class ButtonPromptsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Localization::LoadResource("Assetbundle/DataTable/Localization"));
        ASSERT_TRUE(Localization::SetLanguage("English"));
        Input::Reset();
        ButtonPrompts::Reset();
    }
    void TearDown() override {
        for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        // The pads' arrivals wait in SDL's queue; a later window would open pads long gone.
        SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        ButtonPrompts::Reset();
        Input::Reset();
        Localization::Clear();
        EngineTest::TearDown();
    }
    // A pad as SDL's virtual controller with a maker's ids, opened as the router opens pads;
    // its joystick instance id, -1 when this SDL cannot make one.
    int32_t Plug(Uint16 vendor, Uint16 product) {
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return -1;
            subsystem = true;
        }
        const int index = engine::AttachVirtualController("Test pad", vendor, product);
        if (index < 0) return -1;
        SDL_GameController* pad = SDL_GameControllerOpen(index);
        if (!pad) return -1;
        pads.push_back(pad);
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    }
    void Key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        router.Handle(e);
        e.type = SDL_KEYUP;
        router.Handle(e);
    }
    void PadButton(int32_t pad, int button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = pad;
        e.cbutton.button = Uint8(button);
        router.Handle(e);
        e.type = SDL_CONTROLLERBUTTONUP;
        router.Handle(e);
    }
    void Stick(int32_t pad, int axis, int value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = Uint8(axis);
        e.caxis.value = Sint16(value);
        router.Handle(e);
    }

    engine::InputRouter router{InputMap::Defaults()};
    std::vector<SDL_GameController*> pads;
    bool subsystem = false;
};

// Each maker prints its own labels over SDL's positions: the bottom face button is A on an Xbox
// pad, the cross on a PlayStation one and B on a Nintendo one, and so on round the pad.
TEST_F(ButtonPromptsTest, EachKindOfPadNamesItsButtonsByItsOwnLabels) {
    const struct {
        SDL_GameControllerType type;
        std::vector<const char*> shown;  // a, b, x, y, back, start, left and right shoulder, triggers
    } cases[] = {
        {SDL_CONTROLLER_TYPE_XBOXONE, {"A", "B", "X", "Y", "View", "Menu", "LB", "RB", "LT", "RT"}},
        {SDL_CONTROLLER_TYPE_XBOX360, {"A", "B", "X", "Y", "View", "Menu", "LB", "RB", "LT", "RT"}},
        {SDL_CONTROLLER_TYPE_PS3, {"Cross", "Circle", "Square", "Triangle", "Share", "Options", "L1", "R1", "L2", "R2"}},
        {SDL_CONTROLLER_TYPE_PS4, {"Cross", "Circle", "Square", "Triangle", "Share", "Options", "L1", "R1", "L2", "R2"}},
        {SDL_CONTROLLER_TYPE_PS5, {"Cross", "Circle", "Square", "Triangle", "Share", "Options", "L1", "R1", "L2", "R2"}},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, {"B", "A", "Y", "X", "−", "+", "L", "R", "ZL", "ZR"}},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, {"B", "A", "Y", "X", "−", "+", "L", "R", "ZL", "ZR"}},
        // Pads that copy the Xbox layout, and those SDL cannot tell, read as an Xbox pad.
        {SDL_CONTROLLER_TYPE_GOOGLE_STADIA, {"A", "B", "X", "Y", "View", "Menu", "LB", "RB", "LT", "RT"}},
        {SDL_CONTROLLER_TYPE_VIRTUAL, {"A", "B", "X", "Y", "View", "Menu", "LB", "RB", "LT", "RT"}},
        {SDL_CONTROLLER_TYPE_UNKNOWN, {"A", "B", "X", "Y", "View", "Menu", "LB", "RB", "LT", "RT"}},
    };
    const struct {
        D device;
        int code;
    } buttons[] = {{D::Pad, SDL_CONTROLLER_BUTTON_A},
                   {D::Pad, SDL_CONTROLLER_BUTTON_B},
                   {D::Pad, SDL_CONTROLLER_BUTTON_X},
                   {D::Pad, SDL_CONTROLLER_BUTTON_Y},
                   {D::Pad, SDL_CONTROLLER_BUTTON_BACK},
                   {D::Pad, SDL_CONTROLLER_BUTTON_START},
                   {D::Pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
                   {D::Pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                   {D::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
                   {D::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        ASSERT_EQ(c.shown.size(), std::size(buttons));
        const L labels = InputMap::LabelsOfType(c.type);
        for (size_t i = 0; i < std::size(buttons); ++i)
            EXPECT_EQ(InputMap::DisplayName(buttons[i].device, buttons[i].code, labels), c.shown[i]) << i;
    }
    // The player never reads SDL's own names.
    EXPECT_EQ(InputMap::BindingName(D::Pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "leftshoulder");
}

// The words among the labels (and the keys with names) read in the player's language; letters
// and the pads' printed marks read the same everywhere.
TEST_F(ButtonPromptsTest, KeyAndButtonWordsAreInEveryLanguage) {
    const struct {
        D device;
        int code;
        L labels;
        const char* english;
        const char* russian;
    } cases[] = {
        {D::Pad, SDL_CONTROLLER_BUTTON_A, L::PlayStation, "Cross", "Крестик"},
        {D::Pad, SDL_CONTROLLER_BUTTON_Y, L::PlayStation, "Triangle", "Треугольник"},
        {D::Pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, L::Xbox, "D-pad ←", "Крестовина ←"},
        {D::Key, SDLK_SPACE, L::Xbox, "Space", "Пробел"},
        {D::Key, SDLK_UP, L::Xbox, "Up", "Стрелка вверх"},
        {D::Key, SDLK_LSHIFT, L::Xbox, "Left Shift", "Левый Shift"},
        {D::Mouse, SDL_BUTTON_LEFT, L::Xbox, "Left click", "Левая кнопка мыши"},
        {D::Key, SDLK_w, L::Xbox, "W", "W"},
        {D::Pad, SDL_CONTROLLER_BUTTON_A, L::Xbox, "A", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        ASSERT_TRUE(Localization::SetLanguage("English"));
        EXPECT_EQ(InputMap::DisplayName(c.device, c.code, c.labels), c.english);
        ASSERT_TRUE(Localization::SetLanguage("Russian"));
        EXPECT_EQ(InputMap::DisplayName(c.device, c.code, c.labels), c.russian);
    }
    // Every word the prompts look up has its text in all four languages.
    const auto& table = Localization::table();
    for (const auto& [key, texts] : table.entries()) {
        if (key.rfind("Pad_", 0) != 0 && key.rfind("Key_", 0) != 0) continue;
        for (const char* language : {"English", "Korean", "Japanese", "Russian"}) {
            const std::string* text = table.Find(key, table.LanguageIndex(language));
            EXPECT_TRUE(text && !text->empty()) << key << ": " << language;
        }
    }
}

// "{Fire}" and the like name the operation's first key or button on the side asked for; the
// movements have the left stick on a pad; braces that are not an operation stay.
TEST_F(ButtonPromptsTest, FillNamesEachOperationOnTheSideAsked) {
    InputMap map = InputMap::Defaults();
    const struct {
        const char* text;
        bool gamepad;
        L labels;
        const char* filled;
    } cases[] = {
        {"{MoveForward} {MoveLeft} {MoveBack} {MoveRight}, {Fire}", false, L::Xbox, "W A S D, Left click"},
        {"{Jump} / {Rocket} / {Back}", true, L::Xbox, "A / LB / Menu"},
        {"{Jump} / {Rocket} / {Back}", true, L::PlayStation, "Cross / L1 / Options"},
        {"{Jump} / {Kick}", true, L::Nintendo, "B / A"},
        {"{MoveForward}", true, L::Xbox, "Left stick ↑"},
        {"{FullScreen}", true, L::Xbox, "-"},  // nothing on the pad
        {"{0:n0} and {Reload} {unknown} {", false, L::Xbox, "{0:n0} and R {unknown} {"},
        {"no braces", false, L::Xbox, "no braces"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ButtonPrompts::Fill(c.text, map, c.gamepad, c.labels), c.filled);
    }
    // A rebound operation names its new key; the rest of its side is unchanged.
    map.Rebind(GameAction::Fire, D::Key, SDLK_j);
    EXPECT_EQ(ButtonPrompts::Fill("{Fire}", map, false, L::Xbox), "J");
    EXPECT_EQ(ButtonPrompts::Fill("{Fire}", map, true, L::Xbox), "RT");
    EXPECT_EQ(ButtonPrompts::BindingsText(map, GameAction::MoveForward, false, L::Xbox), "W, Up");
}

// The prompts name the device the player touched last, and of pads the one last pressed or
// pushed: an Xbox pad and a PlayStation pad in turn name their own buttons.
TEST_F(ButtonPromptsTest, PromptsFollowTheDeviceAndThePadLastUsed) {
    const int32_t xbox = Plug(0x045e, 0x02ea);         // Xbox One
    const int32_t playStation = Plug(0x054c, 0x09cc);  // DualShock 4
    if (xbox < 0 || playStation < 0) GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();

    Key(SDLK_w);
    EXPECT_EQ(ButtonPrompts::Fill("{Jump}"), "Space");
    const ButtonPrompts::State onKeys = ButtonPrompts::state();

    PadButton(playStation, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(ButtonPrompts::Fill("{Jump}"), "Cross");
    EXPECT_NE(ButtonPrompts::state(), onKeys);
    const ButtonPrompts::State onPlayStation = ButtonPrompts::state();

    Stick(xbox, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // drift: the other pad keeps the say
    EXPECT_EQ(ButtonPrompts::Fill("{Jump}"), "Cross");
    Stick(xbox, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(ButtonPrompts::Fill("{Jump}"), "A");
    EXPECT_NE(ButtonPrompts::state(), onPlayStation);

    PadButton(playStation, SDL_CONTROLLER_BUTTON_A);
    Key(SDLK_SPACE);
    EXPECT_EQ(ButtonPrompts::Fill("{Jump} {Fire}"), "Space Left click");
    ASSERT_TRUE(Localization::SetLanguage("Japanese"));
    EXPECT_EQ(ButtonPrompts::Fill("{Jump}"), "スペース");
    EXPECT_NE(ButtonPrompts::state().texts, onKeys.texts);

    // A pad pulled out hands its labels on to the one still there.
    PadButton(playStation, SDL_CONTROLLER_BUTTON_X);
    SDL_GameControllerClose(pads[1]);
    pads.pop_back();
    EXPECT_EQ(ButtonPrompts::padLabels(), L::Xbox);
}

}  // namespace
