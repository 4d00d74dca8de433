/*
 * Checks the desktop options page, where keys and pad buttons are rebound and mouse, pad and
 * window settings are stepped. Presses go to the page's buttons, while key and pad events are
 * handed straight to an input router; a frame is then run and the page's labels are read. Bindings
 * live in a shipped JSON file with the player's own file over it, and the other settings live in
 * PlayerPrefs. Both are held in static classes, so the fixture loads them before the page is built
 * and resets them after each test.
 */
#include <SDL2/SDL.h>

#include <filesystem>

#include "content/templates/OptionDesktopTemplate.h"
#include "content/templates/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/ButtonPrompts.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/InputBindings.h"
#include "engine/platform/InputRouter.h"
#include "engine/platform/SyntheticInput.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "game/controls/UIOptionDesktop.h"
#include "game/common/LocalTexts.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::DesktopSettings;
using engine::GameAction;
using engine::InputBindings;

// The shipped page over the live bindings, pressed as a player presses it.
class UIOptionDesktopTest : public testing_support::EngineTest {
protected:
    // The order counts: the base supplies the data directory, the templates must be registered
    // before the prefab can be loaded, and bindings and settings must be in place before the page
    // shows them.
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterPopupTemplates();
        content::RegisterOptionDesktopTemplate();
        ASSERT_TRUE(game::LoadLocalTexts());
        // Kept in the test's own data directory, so a rebind never touches the shipped file.
        user = (dataDir->path() / "input.json").string();
        InputBindings::Load(testing_support::SourceContentDir() + "/config/input.json", user);
        // The two arguments are the dead zone and curve used when nothing is stored; stored values
        // win over them.
        DesktopSettings::Load(0.2f, 2.0f);
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        page = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Popup OptionDesktop")
                   ->Instantiate(root->transform())
                   ->GetComponent<game::UIOptionDesktop>();
        ASSERT_NE(page, nullptr);
        // The labels are read only after the page has had a frame.
        Step();
    }
    void TearDown() override {
        InputBindings::ResetForTest();
        // The prefs are emptied before the load, so that the static settings return to the given
        // defaults and not to what the test stored.
        engine::PlayerPrefs::DeleteAll();
        DesktopSettings::Load(0.2f, 2.0f);
        EngineTest::TearDown();
    }
    // Calls the button's handler directly, with no pointer position involved, then runs a frame so
    // that the labels are up to date. A failed assertion ends only this helper, not the test.
    void Click(const char* path) {
        engine::Transform* t = page->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject()->GetComponent<engine::UIButton>()->onClick();
        Step();
    }
    // Goes past SDL's event queue and fills in only the key symbol. No frame is run here, so the
    // caller has to step before reading labels.
    void Key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        router.Handle(e);
    }
    // The label arrays are indexed by the action's numeric value, so their order must match the
    // enum.
    const std::string& KeyText(GameAction a) const { return page->keyLabels[size_t(a)]->text(); }
    const std::string& PadText(GameAction a) const { return page->padLabels[size_t(a)]->text(); }

    game::UIOptionDesktop* page = nullptr;
    std::string user;
    engine::InputRouter router;
};

TEST_F(UIOptionDesktopTest, ARowRebindsToThePressedKeyAndResetBringsTheShippedKeysBack) {
    EXPECT_EQ(KeyText(GameAction::MoveForward), "W, Up");
    EXPECT_EQ(KeyText(GameAction::Fire), "Left click");
    EXPECT_EQ(PadText(GameAction::Fire), "RT");
    EXPECT_EQ(PadText(GameAction::MoveForward), "Left stick ↑");  // no button, the stick moves
    EXPECT_EQ(PadText(GameAction::FullScreen), "-");

    Click("Anchor Center/JumpKey");
    EXPECT_NE(KeyText(GameAction::Jump).find("Press a key"), std::string::npos) << KeyText(GameAction::Jump);
    // The press alone completes the rebind; no release is sent.
    Key(SDLK_j, true);
    Step();
    EXPECT_EQ(KeyText(GameAction::Jump), "J");
    EXPECT_TRUE(std::filesystem::exists(user));

    // Closing the page while it waits for a key gives the wait up. The pad's row asks for a
    // button, and the line below names the key that gives up.
    Click("Anchor Center/ReloadPad");
    EXPECT_TRUE(InputBindings::capturing());
    EXPECT_NE(PadText(GameAction::Reload).find("Press a button"), std::string::npos) << PadText(GameAction::Reload);
    EXPECT_NE(page->messageLabel->text().find("Esc gives up"), std::string::npos) << page->messageLabel->text();
    Click("Anchor Center/ButtonClose");
    Step();
    EXPECT_FALSE(InputBindings::capturing());
    // The file comes from the rebind of Jump above. Giving up the wait for Reload must leave it in
    // place.
    EXPECT_TRUE(std::filesystem::exists(user));

    InputBindings::Load(testing_support::SourceContentDir() + "/config/input.json", user);
    // With the player's file read back, the count still equals the defaults: J took the place of
    // Jump's old key and was not added beside it.
    EXPECT_EQ(InputBindings::map().bindings.size(), engine::InputMap::Defaults().bindings.size());
    ASSERT_TRUE(InputBindings::ResetToDefaults());
    EXPECT_FALSE(std::filesystem::exists(user));
}

// The page names keys, mouse buttons and pad buttons as a player reads them: never SDL's own
// names, which the bindings file keeps.
TEST_F(UIOptionDesktopTest, BindingsShowThePrintedLabelsOfTheDevice) {
    using engine::InputMap;
    using D = InputMap::Device;
    using L = InputMap::PadLabels;
    // The same SDL code appears under several label sets, because SDL names pad buttons by
    // position. SDL_CONTROLLER_BUTTON_A is "A", "Cross" or "B" depending on the pad's family.
    const struct {
        D device;
        int32_t code;
        L labels;
        const char* shown;
    } cases[] = {
        {D::Key, SDLK_SPACE, L::Xbox, "Space"},
        {D::Mouse, SDL_BUTTON_RIGHT, L::Xbox, "Right click"},
        {D::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, L::Xbox, "RT"},
        {D::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERLEFT, L::PlayStation, "L2"},
        {D::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, L::Nintendo, "ZR"},
        {D::Pad, SDL_CONTROLLER_BUTTON_A, L::Xbox, "A"},
        {D::Pad, SDL_CONTROLLER_BUTTON_A, L::PlayStation, "Cross"},
        {D::Pad, SDL_CONTROLLER_BUTTON_A, L::Nintendo, "B"},  // the bottom button, labelled B there
        {D::Pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, L::Xbox, "LB"},
        {D::Pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, L::PlayStation, "R1"},
        {D::Pad, SDL_CONTROLLER_BUTTON_START, L::Xbox, "Menu"},
        {D::Pad, SDL_CONTROLLER_BUTTON_DPAD_UP, L::Xbox, "D-pad ↑"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(InputMap::DisplayName(c.device, c.code, c.labels), c.shown);
    }
    // The file keeps SDL's names, which it is read back by.
    EXPECT_EQ(InputMap::BindingName(D::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), "righttrigger");
    ASSERT_TRUE(engine::Localization::SetLanguage("Russian"));
    EXPECT_EQ(InputMap::DisplayName(D::Mouse, SDL_BUTTON_LEFT), "Левая кнопка мыши");
    // The language was changed behind the open page, so the test asks for new texts. Key names are
    // translated, while pad labels such as "LB" stay as they are.
    page->Refresh();
    EXPECT_EQ(PadText(GameAction::Kick), "B");
    EXPECT_EQ(PadText(GameAction::Rocket), "LB");
    EXPECT_EQ(KeyText(GameAction::Jump), "Пробел");
}

// The pad column follows the pad in the player's hands, and the page names its buttons anew
// when another one is taken up, without being opened again.
TEST_F(UIOptionDesktopTest, ThePadColumnNamesTheButtonsOfThePadLastUsed) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int index = engine::AttachVirtualController("Test pad", 0x057e, 0x2009);  // a Switch Pro controller
    // Virtual pads are not available everywhere. Without one the checks are passed over, but the
    // clean-up below still runs.
    SDL_GameController* pad = index < 0 ? nullptr : SDL_GameControllerOpen(index);
    if (pad) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        // Events carry the joystick's instance ID, which is not the device index used to open it.
        e.cbutton.which = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        router.Handle(e);
        e.type = SDL_CONTROLLERBUTTONUP;
        router.Handle(e);
        Step();
        // Jump sits on the bottom button and Kick on the right one. Nintendo prints B and A there,
        // the reverse of Xbox, so the two labels trade places.
        EXPECT_EQ(PadText(GameAction::Jump), "B");
        EXPECT_EQ(PadText(GameAction::Kick), "A");
        EXPECT_EQ(PadText(GameAction::Fire), "ZR");
        EXPECT_EQ(PadText(GameAction::Back), "+");
        EXPECT_EQ(KeyText(GameAction::Jump), "Space");
        SDL_GameControllerClose(pad);
    }
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    // Drops joystick and controller events that the virtual pad left in SDL's queue, before a
    // later test can pick them up.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    engine::ButtonPrompts::Reset();
    // The skip returns from the test, so it has to come after the pad, the subsystem and the
    // prompts have been put back.
    if (!pad) GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();
    Step();
    EXPECT_EQ(PadText(GameAction::Jump), "A");  // pulled out: the labels of no pad, Xbox's
}

TEST_F(UIOptionDesktopTest, SteppersStopAtTheirLimitsAndEverySettingIsStored) {
    EXPECT_EQ(page->deadZoneLabel->text(), "0.20");
    // Far more presses than the range needs, so the label shows the limit itself: 0.90 at the top
    // here and 0.50 at the bottom for the curve.
    for (int i = 0; i < 30; ++i) Click("Anchor Center/GamepadDeadZoneMore");
    EXPECT_EQ(page->deadZoneLabel->text(), "0.90");
    for (int i = 0; i < 30; ++i) Click("Anchor Center/GamepadCurveLess");
    EXPECT_EQ(page->curveLabel->text(), "0.50");
    Click("Anchor Center/MouseSensitivityMore");
    EXPECT_EQ(page->sensitivityLabel->text(), "1.1");
    Click("Anchor Center/MouseInvert");
    EXPECT_EQ(page->invertLabel->text(), "On");
    Click("Anchor Center/FullScreen");

    engine::PlayerPrefs::Reload();  // what the next start reads
    // The fallbacks differ from the expected 0.9 and 0.5, so a setting that was not stored would
    // come back as 0.2 or 2.0 and fail.
    DesktopSettings::Load(0.2f, 2.0f);
    EXPECT_FLOAT_EQ(DesktopSettings::gamepadDeadZone(), 0.9f);
    EXPECT_FLOAT_EQ(DesktopSettings::gamepadCurve(), 0.5f);
    EXPECT_FLOAT_EQ(DesktopSettings::mouseSensitivity(), 1.1f);
    EXPECT_TRUE(DesktopSettings::mouseInvert());
    EXPECT_TRUE(DesktopSettings::fullScreen());
}

}  // namespace
