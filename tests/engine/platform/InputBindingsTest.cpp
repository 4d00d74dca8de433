/*
 * Checks how key and gamepad bindings and the stored control settings are loaded, changed, saved
 * and refused. The fixture loads the shipped bindings with a user path in the data folder, then
 * feeds hand-made SDL events straight to an InputRouter and reads the outcome from Input and from
 * the live map. Several tests load again after a change, which shows what reached storage and not
 * just memory. Bindings, input state and settings are reached through static calls and outlive a
 * test, so TearDown puts them back.
 */
#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/InputBindings.h"
#include "engine/platform/InputRouter.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The live table between the shipped file and the player's copy in the data folder.
class InputBindingsTest : public testing_support::EngineTest {
protected:
    // The base runs first because the user path is built from dataDir. No test has written the
    // user copy yet, so each starts from the shipped bindings.
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        shipped = testing_support::SourceContentDir() + "/config/input.json";
        user = (dataDir->path() / "input.json").string();
        InputBindings::Load(shipped, user);
    }
    // The stored preferences are deleted before DesktopSettings loads, so that it finds no values
    // and takes the two defaults passed in.
    void TearDown() override {
        InputBindings::ResetForTest();
        Input::Reset();
        PlayerPrefs::DeleteAll();
        DesktopSettings::Load(0.2f, 2.0f);  // the defaults again for the suites after
        EngineTest::TearDown();
    }
    // Returns the whole file as text, or an empty string if it cannot be opened.
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // One code may drive several actions, so the results are gathered with |= and a later mismatch
    // cannot undo an earlier match.
    static bool Bound(const InputMap& m, InputMap::Device d, int32_t code, GameAction a) {
        bool found = false;
        m.ForEach(d, code, [&](GameAction b) { found |= b == a; });
        return found;
    }
    // Goes directly to the router and not through SDL's queue, so the effect can be checked on the
    // next line. Fields that are not set stay zero.
    void Key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        router.Handle(e);
    }
    void PadButton(int b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = Uint8(b);
        router.Handle(e);
    }
    std::string shipped, user;
    // GoogleTest builds a new fixture for each test, so no router carries over from the one
    // before.
    InputRouter router;  // on the live table
};

TEST_F(InputBindingsTest, ThePressedKeyIsBoundSavedToTheUserCopyAndReadBack) {
    // Kept to compare at the end, after the rebindings have been saved.
    const std::string shippedBefore = Read(shipped);
    // The flag picks the device that may answer: false waits for a key, true for a gamepad button.
    InputBindings::StartCapture(GameAction::Jump, false);
    Key(SDLK_j, true);  // taken for the binding, not played
    EXPECT_FALSE(Input::GetAction(GameAction::Jump));
    EXPECT_FALSE(InputBindings::capturing());
    // The key is let go of first, so that the next press counts as a new one and GetActionDown can
    // report it.
    Key(SDLK_j, false);
    Key(SDLK_j, true);
    EXPECT_TRUE(Input::GetActionDown(GameAction::Jump)) << "the new key plays at once";
    Key(SDLK_j, false);
    Key(SDLK_SPACE, true);
    EXPECT_FALSE(Input::GetAction(GameAction::Jump)) << "the old key no longer jumps";
    Key(SDLK_SPACE, false);

    // A gamepad button replaces the operation's gamepad button only.
    InputBindings::StartCapture(GameAction::Reload, true);
    Key(SDLK_k, true);  // a key does not answer a gamepad capture
    EXPECT_TRUE(InputBindings::capturing());
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_FALSE(InputBindings::capturing());
    // Escape gives a capture up and binds nothing.
    InputBindings::StartCapture(GameAction::Kick, false);
    Key(SDLK_ESCAPE, true);
    EXPECT_FALSE(InputBindings::capturing());
    // Kick still has F, the key it had before the capture was given up.
    EXPECT_TRUE(Bound(InputBindings::map(), InputMap::Device::Key, SDLK_f, GameAction::Kick));

    EXPECT_EQ(Read(shipped), shippedBefore) << "the shipped file is never written";
    ASSERT_TRUE(std::filesystem::exists(user));
    // Reads both files again, so the checks below see what was saved and not what the captures
    // left in memory.
    InputBindings::Load(shipped, user);
    EXPECT_TRUE(InputBindings::usingUserCopy());
    EXPECT_TRUE(InputBindings::message().empty()) << InputBindings::message();
    const InputMap& m = InputBindings::map();
    EXPECT_TRUE(Bound(m, InputMap::Device::Key, SDLK_j, GameAction::Jump));
    EXPECT_FALSE(Bound(m, InputMap::Device::Key, SDLK_SPACE, GameAction::Jump));
    // Binding a key to Jump leaves its gamepad button alone, just as the D-pad capture for Reload
    // replaces X but keeps the R key.
    EXPECT_TRUE(Bound(m, InputMap::Device::Pad, SDL_CONTROLLER_BUTTON_A, GameAction::Jump));
    EXPECT_TRUE(Bound(m, InputMap::Device::Pad, SDL_CONTROLLER_BUTTON_DPAD_UP, GameAction::Reload));
    EXPECT_FALSE(Bound(m, InputMap::Device::Pad, SDL_CONTROLLER_BUTTON_X, GameAction::Reload));
    EXPECT_TRUE(Bound(m, InputMap::Device::Key, SDLK_r, GameAction::Reload));

    // Taking a key another operation used moves it.
    InputBindings::Rebind(GameAction::Kick, InputMap::Device::Key, SDLK_r);
    // R now belongs to Kick, so Reload has lost it: a key is not shared between the two.
    EXPECT_FALSE(Bound(InputBindings::map(), InputMap::Device::Key, SDLK_r, GameAction::Reload));

    // A reset deletes the user copy and also restores the live table, with no further Load needed.
    ASSERT_TRUE(InputBindings::ResetToDefaults());
    EXPECT_FALSE(std::filesystem::exists(user));
    EXPECT_TRUE(Bound(InputBindings::map(), InputMap::Device::Key, SDLK_SPACE, GameAction::Jump));
    EXPECT_TRUE(Bound(InputBindings::map(), InputMap::Device::Key, SDLK_r, GameAction::Reload));
}

TEST_F(InputBindingsTest, ABrokenUserCopyFallsBackToTheShippedFileWithAMessage) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. The J binding comes before the cut, yet it must not be taken: a file that does not
    // parse is dropped whole.
    std::ofstream(user) << R"({"bindings": {"Jump": ["J"]}, "gamepad": )";  // cut short
    testing::internal::CaptureStderr();
    InputBindings::Load(shipped, user);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(InputBindings::usingUserCopy());
    EXPECT_NE(InputBindings::message().find("could not be read"), std::string::npos) << InputBindings::message();
    EXPECT_NE(said.find(user), std::string::npos);
    EXPECT_TRUE(Bound(InputBindings::map(), InputMap::Device::Key, SDLK_SPACE, GameAction::Jump));
    EXPECT_FALSE(Bound(InputBindings::map(), InputMap::Device::Key, SDLK_j, GameAction::Jump));
    // The broken copy is left for the player to look at until a rebinding replaces it.
    EXPECT_TRUE(std::filesystem::exists(user));
    // Rebinding writes a complete file over the broken one, which is why the next Load accepts the
    // user copy.
    ASSERT_TRUE(InputBindings::Rebind(GameAction::Jump, InputMap::Device::Key, SDLK_j));
    InputBindings::Load(shipped, user);
    EXPECT_TRUE(InputBindings::usingUserCopy());
}

// A bad gamepad section costs the gamepad part only: the keys of the file stay.
TEST_F(InputBindingsTest, ABrokenGamepadSectionIsReportedAndTheBuiltInGamepadUsed) {
    const InputMap builtIn = InputMap::Defaults();
    // Each pair is a gamepad section and a piece of the message it must cause. The sections are
    // valid JSON with a wrong type, an unknown name or a number out of range, such as 0.95 against
    // a limit of 0.9.
    const std::pair<const char*, const char*> cases[] = {
        {R"("gamepad": 7)", "not an object"},
        {R"("gamepad": {"bindings": {"Jump": ["triangle"]}})", "unknown key or button \"triangle\""},
        {R"("gamepad": {"bindings": {"Fly": ["a"]}})", "unknown game operation"},
        {R"("gamepad": {"deadZone": 0.95})", "\"deadZone\" wants a number from 0 to 0.9"},
        {R"("gamepad": {"deadZone": -0.1})", "\"deadZone\""},
        {R"("gamepad": {"curve": 50})", "\"curve\" wants a number from 0.5 to 5"},
        {R"("gamepad": {"curve": "steep"})", "\"curve\""},
    };
    for (const auto& [section, why] : cases) {
        SCOPED_TRACE(section);
        // Opening the stream truncates the file, so every case stands alone. The first one becomes
        // {"bindings": {"Jump": ["J"]}, "gamepad": 7}.
        std::ofstream(user) << R"({"bindings": {"Jump": ["J"]}, )" << section << "}";
        testing::internal::CaptureStderr();
        InputBindings::Load(shipped, user);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(InputBindings::message().find(why), std::string::npos) << InputBindings::message();
        EXPECT_NE(said.find("built-in gamepad"), std::string::npos) << said;
        const InputMap& m = InputBindings::map();
        EXPECT_TRUE(Bound(m, InputMap::Device::Key, SDLK_j, GameAction::Jump)) << "the keys still count";
        EXPECT_TRUE(Bound(m, InputMap::Device::Pad, SDL_CONTROLLER_BUTTON_A, GameAction::Jump));
        EXPECT_TRUE(Bound(m, InputMap::Device::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GameAction::Fire));
        // One bad value drops the section as a whole, so dead zone and curve both equal the
        // built-in ones whichever of them was wrong.
        EXPECT_EQ(m.gamepad.deadZone, builtIn.gamepad.deadZone);
        EXPECT_EQ(m.gamepad.curve, builtIn.gamepad.curve);
    }
    // A good section is taken as it stands.
    std::ofstream(user) << R"({"bindings": {}, "gamepad": {"bindings": {"Jump": ["leftstick"]}, "deadZone": 0.3}})";
    InputBindings::Load(shipped, user);
    EXPECT_TRUE(InputBindings::message().empty());
    EXPECT_TRUE(Bound(InputBindings::map(), InputMap::Device::Pad, SDL_CONTROLLER_BUTTON_LEFTSTICK, GameAction::Jump));
    // The listed button replaces A for Jump and is not added to it.
    EXPECT_FALSE(Bound(InputBindings::map(), InputMap::Device::Pad, SDL_CONTROLLER_BUTTON_A, GameAction::Jump));
    EXPECT_EQ(InputBindings::map().gamepad.deadZone, 0.3f);
}

TEST_F(InputBindingsTest, AGamepadThatGoesAwayLetsGoOfWhatItHeld) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // The largest value an SDL axis reports, so the trigger is fully pulled. The event is reused
    // below with the same value, which puts the left stick hard right.
    e.caxis.value = 32767;
    router.Handle(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    router.Handle(e);
    PadButton(SDL_CONTROLLER_BUTTON_A, true);
    router.Update(1.0f / 60.0f);
    ASSERT_TRUE(Input::GetAction(GameAction::Fire));
    ASSERT_TRUE(Input::GetAction(GameAction::Jump));
    ASSERT_EQ(Input::moveAxis(), glm::vec2(1.0f, 0.0f));

    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    // The events above left their device id at 0, so letting go is expected here without the ids
    // matching.
    gone.cdevice.which = 7;
    router.Handle(gone);
    // No button-up or axis event follows the removal, so the router itself has to release the
    // actions and centre the stick.
    router.Update(1.0f / 60.0f);
    EXPECT_FALSE(Input::GetAction(GameAction::Fire));
    EXPECT_FALSE(Input::GetAction(GameAction::Jump));
    EXPECT_EQ(Input::moveAxis(), glm::vec2(0.0f));
}

// Load and the setters treat bad values differently. Load clamps a finite number to the nearest
// limit and replaces NaN or infinity with a default, while a setter returns false and keeps the
// current value.
TEST_F(InputBindingsTest, StoredSettingsAreClampedOnReadAndAbsurdOnesRefused) {
    struct Stored {
        float sensitivity, deadZone, curve;
        float wantSensitivity, wantDeadZone, wantCurve;
    } cases[] = {
        {2.0f, 0.3f, 1.5f, 2.0f, 0.3f, 1.5f},
        {100.0f, 5.0f, 99.0f, DesktopSettings::kMaxSensitivity, InputMap::kMaxDeadZone, InputMap::kMaxCurve},
        {-3.0f, -1.0f, 0.0f, DesktopSettings::kMinSensitivity, 0.0f, InputMap::kMinCurve},
        {NAN, NAN, INFINITY, 1.0f, 0.2f, 2.0f},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        // Written straight to PlayerPrefs, because the setters would refuse these values.
        PlayerPrefs::SetFloat(DesktopSettings::kMouseSensitivity, c.sensitivity);
        PlayerPrefs::SetFloat(DesktopSettings::kGamepadDeadZone, c.deadZone);
        PlayerPrefs::SetFloat(DesktopSettings::kGamepadCurve, c.curve);
        DesktopSettings::Load(0.2f, 2.0f);
        EXPECT_EQ(DesktopSettings::mouseSensitivity(), c.wantSensitivity);
        EXPECT_EQ(DesktopSettings::gamepadDeadZone(), c.wantDeadZone);
        EXPECT_EQ(DesktopSettings::gamepadCurve(), c.wantCurve);
    }
    // The preferences still hold the last row, NaN and infinity, so this gives the defaults again.
    // That is where the curve of 2.0 expected below comes from.
    DesktopSettings::Load(0.2f, 2.0f);
    EXPECT_FALSE(DesktopSettings::SetGamepadDeadZone(0.95f));
    EXPECT_FALSE(DesktopSettings::SetGamepadDeadZone(NAN));
    EXPECT_FALSE(DesktopSettings::SetGamepadCurve(0.1f));
    EXPECT_FALSE(DesktopSettings::SetGamepadCurve(80.0f));
    EXPECT_FALSE(DesktopSettings::SetMouseSensitivity(0.0f));
    EXPECT_EQ(DesktopSettings::gamepadCurve(), 2.0f) << "a refused value changes nothing";

    ASSERT_TRUE(DesktopSettings::SetGamepadDeadZone(0.1f));
    ASSERT_TRUE(DesktopSettings::SetGamepadCurve(1.0f));
    ASSERT_TRUE(DesktopSettings::SetMouseSensitivity(1.5f));
    DesktopSettings::SetMouseInvert(true);
    DesktopSettings::SetFullScreen(true);
    // The arguments differ from the values just set, so the checks show that the stored ones win
    // over the defaults.
    DesktopSettings::Load(0.2f, 2.0f);
    EXPECT_EQ(DesktopSettings::gamepadDeadZone(), 0.1f);
    EXPECT_EQ(DesktopSettings::gamepadCurve(), 1.0f);
    EXPECT_EQ(DesktopSettings::mouseSensitivity(), 1.5f);
    EXPECT_TRUE(DesktopSettings::mouseInvert());
    EXPECT_TRUE(DesktopSettings::fullScreen());

    // The stick: nothing inside the dead zone, full travel at the rim, the curve in between.
    struct Stick {
        // With dead zone 0.1 and curve 1 the rest of the travel is stretched to 0..1: 0.55 gives
        // (0.55 - 0.1) / (1 - 0.1) = 0.5. An input of exactly 0.1 still gives 0.
        float in, out;
    } stick[] = {{0.05f, 0.0f}, {0.1f, 0.0f}, {0.55f, 0.5f}, {1.0f, 1.0f}};
    for (const Stick& s : stick) {
        float x = s.in, y = 0.0f;
        // Shape changes x and y in place, hence the copies.
        DesktopSettings::Shape(x, y);
        EXPECT_NEAR(x, s.out, 1e-5f) << s.in;
    }
    ASSERT_TRUE(DesktopSettings::SetGamepadCurve(2.0f));
    float x = 0.55f, y = 0.0f;
    DesktopSettings::Shape(x, y);
    // The curve is an exponent applied after the stretch: 0.5 squared is 0.25.
    EXPECT_NEAR(x, 0.25f, 1e-5f);
}

}  // namespace
