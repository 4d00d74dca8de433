#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Localization.h"
#include "game/common/LocalTexts.h"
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
};

TEST_F(LocalTextsTest, StoredLanguageIsOneTheGameHasTextsFor) {
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {{"Korean", "Korean"}, {"Russian", "Russian"}, {"French", "English"}, {"", "English"}, {"korean", "English"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetString("Language", c.stored);
        EXPECT_EQ(game::StoredLanguage(), c.expected);
    }
}

TEST_F(LocalTextsTest, LoadsTheTextTableAfreshInTheStoredLanguage) {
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
// to a desktop player and of the sticks and trigger to a gamepad player, in every language.
TEST_F(LocalTextsTest, TheOpeningTipNamesTheDeviceInUse) {
    ASSERT_TRUE(game::LoadLocalTexts());
    const struct {
        engine::InputDevice device;
        const char* key;
        const char* englishWord;
    } cases[] = {{engine::InputDevice::Touch, "StartText0", "drag"},
                 {engine::InputDevice::KeyboardMouse, "StartText0_Keyboard", "mouse"},
                 {engine::InputDevice::Gamepad, "StartText0_Gamepad", "trigger"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Input::SetLastDevice(c.device);
        EXPECT_EQ(game::DeviceTextKey("StartText0"), c.key);
        for (std::string_view language : game::kTextLanguages) {
            ASSERT_TRUE(Localization::SetLanguage(language));
            EXPECT_NE(Localization::Get(c.key), c.key) << language;
        }
        ASSERT_TRUE(Localization::SetLanguage("English"));
        std::string text = Localization::Get(c.key);
        for (char& ch : text) ch = char(std::tolower((unsigned char)ch));
        EXPECT_NE(text.find(c.englishWord), std::string::npos) << text;
    }
    // A text without device wordings reads the same for every device.
    engine::Input::SetLastDevice(engine::InputDevice::Gamepad);
    EXPECT_EQ(game::DeviceTextKey("StartText1"), "StartText1");
    engine::Input::Reset();
}

}  // namespace
