/*
 * Builds the battle HUD with the real fonts and texts, then switches through the languages and
 * measures each localised label against its widget. Font and localisation are global, so the
 * fixture clears both after the test.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/templates/HudTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FontAtlas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/common/LocalTexts.h"
#include "game/hud/InGameUIBase.h"
#include "tests/support/EngineTest.h"

namespace {

// Layout measured with the fonts the game draws with.
class SystemFont final : public engine::UIFont {
public:
    explicit SystemFont(engine::FontAtlas& atlas) : atlas_(atlas) {}
    float LineWidth(std::string_view utf8, float size) const override { return atlas_.LineWidth(utf8, size); }
    float LineHeight(float size) const override { return atlas_.LineHeight(size); }

private:
    // Not owned: the atlas must outlive every measurement made through this font.
    engine::FontAtlas& atlas_;
};

class HudTextsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        engine::UIFont::SetCurrent(nullptr);
        engine::Localization::Clear();
        EngineTest::TearDown();
    }
};

// Every localised caption and banner of the battle HUD stays on one line within its widget, in
// each of the four languages.
TEST_F(HudTextsTest, EveryHudTextFitsItsWidgetInEveryLanguage) {
    engine::FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(engine::FontAtlas::DefaultFonts(), error)) << error;
    engine::UIFont::SetCurrent(std::make_shared<SystemFont>(atlas));
    ASSERT_TRUE(game::LoadLocalTexts());

    engine::GameObject* root = engine::GameObject::Create("UI Root");
    root->AddComponent<engine::UIRoot>();
    engine::GameObject* hudObject = engine::GameObject::Create("InGameUIBase", root->transform());
    {
        // The inner braces end the build scope before the texts are collected and measured.
        engine::BuildScope build;
        hudObject->AddComponent<engine::UIPanel>();
        content::BuildHud(*hudObject, *hudObject->AddComponent<game::InGameUIBase>());
    }
    std::vector<engine::UILocalize*> texts;
    hudObject->GetComponentsInChildren(texts, true);
    // Without a lower bound, a HUD that yielded no texts would pass, as the loops below would
    // check nothing.
    ASSERT_GE(texts.size(), 6u);
    for (std::string_view language : game::kTextLanguages) {
        ASSERT_TRUE(engine::Localization::SetLanguage(language));
        for (engine::UILocalize* text : texts) {
            // Called directly so that the label holds the new language's text before it is
            // measured.
            text->OnLocalize();
            engine::UILabel* label = text->GetComponent<engine::UILabel>();
            // Both checks are needed: a wrapped text can keep within the width on two lines, and a
            // single line can still run past it.
            EXPECT_EQ(label->lineCount(), 1) << language << " " << text->key << ": " << label->text();
            EXPECT_LE(label->printedSize().x, float(label->width)) << language << " " << text->key;
        }
    }
}

}  // namespace
