#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "game/common/LocalTexts.h"
#include "game/common/SplashControl.h"
#include "game/controls/DevicePrompt.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Localization;
using engine::PlayerPrefs;

class LocalTextsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        Localization::Clear();
        EngineTest::TearDown();
    }
    // A tip as the battle's banner shows it.
    static std::string Tip(std::string_view key) {
        return game::InputTextPrompts().fill(Localization::Get(game::DeviceTextKey(key)));
    }
};

TEST_F(LocalTextsTest, StoredLanguageIsOneTheGameHasTextsFor) {
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {{"Korean", "Korean"},
                 {"Russian", "Russian"},
                 {"French", "English"},
                 {"", "English"},
                 {"korean", "English"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetString("Language", c.stored);
        EXPECT_EQ(game::StoredLanguage(), c.expected);
    }
}

TEST_F(LocalTextsTest, LoadsTheTextTableAfreshInTheStoredLanguage) {
    // Loads a key that only this small table has, so texts surviving the real load would be
    // noticed.
    Localization::LoadCsv("KEY,English\nOnlyEarlier,earlier\n", "earlier");
    PlayerPrefs::SetString("Language", "Japanese");
    ASSERT_TRUE(game::LoadLocalTexts());
    EXPECT_EQ(Localization::language(), "Japanese");
    EXPECT_FALSE(Localization::Exists("OnlyEarlier"));
    const std::string start = Localization::Get("StartText0");
    EXPECT_FALSE(start.empty());
    EXPECT_NE(start, "StartText0");
}

// The opening tip speaks of the stick and the look area to a touch player, of keys and the mouse
// to a desktop player and of the sticks and trigger to a gamepad player, naming their keys and
// buttons, in every language.
TEST_F(LocalTextsTest, TheOpeningTipNamesTheDeviceInUse) {
    ASSERT_TRUE(game::LoadLocalTexts());
    const struct {
        engine::InputDevice device;
        const char* key;
        const char* english;
    } cases[] = {{engine::InputDevice::Touch, "StartText0", "Drag the left stick"},
                 {engine::InputDevice::KeyboardMouse, "StartText0_Keyboard",
                  "Move with W A S D and aim with the mouse. Left click to fire!"},
                 {engine::InputDevice::Gamepad, "StartText0_Gamepad",
                  "Left stick to move, right stick to aim, RT to fire!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Input::SetLastDevice(c.device);
        EXPECT_EQ(game::DeviceTextKey("StartText0"), c.key);
        for (std::string_view language : game::kTextLanguages) {
            ASSERT_TRUE(Localization::SetLanguage(language));
            const std::string text = Tip("StartText0");
            EXPECT_NE(text, c.key) << language;
            EXPECT_EQ(text.find('{'), std::string::npos) << language << ": " << text;
        }
        ASSERT_TRUE(Localization::SetLanguage("English"));
        EXPECT_NE(Tip("StartText0").find(c.english), std::string::npos) << Tip("StartText0");
    }
    // A text without device wordings reads the same for every device.
    engine::Input::SetLastDevice(engine::InputDevice::Gamepad);
    EXPECT_EQ(game::DeviceTextKey("StartText2"), "StartText2");
    engine::Input::Reset();
}

// Every text with a wording for one desktop device has one for the other, and every name in
// braces there is an operation the table can name a key for.
TEST_F(LocalTextsTest, DeviceWordingsComeInPairsAndNameOnlyOperations) {
    ASSERT_TRUE(game::LoadLocalTexts());
    const auto& table = Localization::table();
    int pairs = 0;
    for (const auto& [key, texts] : table.entries()) {
        for (const char* suffix : {"_Keyboard", "_Gamepad"}) {
            const std::string s(suffix);
            if (key.size() <= s.size() || key.compare(key.size() - s.size(), s.size(), s) != 0) continue;
            const std::string base = key.substr(0, key.size() - s.size());
            if (!Localization::Exists(base)) continue;  // a name of its own ("OptionDesktop_Gamepad")
            SCOPED_TRACE(key);
            EXPECT_TRUE(Localization::Exists(base + (s == "_Keyboard" ? "_Gamepad" : "_Keyboard")));
            ++pairs;
            for (const std::string& text : texts)
                for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
                    const size_t close = text.find('}', open);
                    ASSERT_NE(close, std::string::npos) << text;
                    EXPECT_TRUE(engine::Input::ActionFromName(text.substr(open + 1, close - open - 1))) << text;
                }
        }
    }
    EXPECT_GT(pairs, 0);
}

// The battle's banner names the keys of the device in use, and a player who takes up the pad
// while it shows reads the pad's buttons at once.
TEST_F(LocalTextsTest, TheBannerFollowsThePlayerToAnotherDevice) {
    ASSERT_TRUE(game::LoadLocalTexts());
    engine::GameObject* go = engine::GameObject::Create("Splash");
    auto* splash = go->AddComponent<game::SplashControl>();
    splash->prompts = game::InputTextPrompts();
    splash->explainObj = engine::GameObject::Create("Explain");
    splash->explainObj->SetActive(false);
    splash->explain =
        engine::GameObject::Create("Text", splash->explainObj->transform())->AddComponent<engine::UILabel>();
    engine::Input::SetLastDevice(engine::InputDevice::KeyboardMouse);
    splash->StartExplain("StartText3");
    Step();
    EXPECT_EQ(splash->explain->text(), "Kills charge your stim pack. Press 2 when the horde grows.");
    engine::Input::SetLastDevice(engine::InputDevice::Gamepad);
    Step();
    EXPECT_EQ(splash->explain->text(), "Kills charge your stim pack. Press RB when the horde grows.");
    engine::Input::SetLastDevice(engine::InputDevice::Touch);
    ASSERT_TRUE(Localization::SetLanguage("Russian"));
    Step();
    EXPECT_EQ(splash->explain->text(), Localization::Get("StartText3"));
    // Without the platform's names (a scene of its own) the table's text shows as it is.
    splash->prompts = {};
    engine::Input::SetLastDevice(engine::InputDevice::KeyboardMouse);
    splash->StartExplain("StartText3");
    EXPECT_EQ(splash->explain->text(), Localization::Get("StartText3_Keyboard"));
    engine::Input::Reset();
}

}  // namespace
