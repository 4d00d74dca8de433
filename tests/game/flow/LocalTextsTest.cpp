/*
 * Tests how the language saved in PlayerPrefs is chosen and how the text table is loaded in it.
 * Both tests write the "Language" preference first, because the functions under test read it from
 * there.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Localization.h"
#include "game/flow/LocalTexts.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Localization;
using engine::PlayerPrefs;

class LocalTextsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The loaded texts are static and would otherwise remain for the next test.
        Localization::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(LocalTextsTest, StoredLanguageIsOneTheGameHasTextsFor) {
    // Names are matched exactly: an unsupported, empty or wrongly cased one falls back to English.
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

}  // namespace
