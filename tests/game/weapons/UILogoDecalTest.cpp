/*
 * Presses a finger on a widget through the touch dispatcher and checks the bullet hole that
 * appears: its place, its sprite and its reuse. The holes form a ring of 20 that is filled before
 * the first touch, so a press shows an existing object, and the helper finds it by stepping back
 * from the ring's index.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/templates/CombatUITemplates.h"
#include "engine/ui/UISprite.h"
#include "game/weapons/UILogoDecal.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

// A full-screen touchable widget carrying the bullet holes, on a 1920 x 1080 screen laid out
// 720 units high.
class UILogoDecalTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        content::RegisterCombatUITemplates();
        engine::UIRoot::SetScreenSize(1920, 1080);
        auto* panel = MakePanel("Menu", 1);
        auto* logo = MakeWidget("Logo", panel->transform(), {0, 0}, 1280, 720);
        decal = logo->gameObject()->AddComponent<game::UILogoDecal>();
    }
    engine::GameObject* Press(glm::vec2 px) {
        engine::UITouchDispatcher::FingerDown(0, px);
        engine::UITouchDispatcher::FingerUp(0, px);
        // Index is the slot the next press will take, so the newest hole is one behind it; adding
        // Count first keeps the sum from going negative, as index 0 gives slot 19.
        return decal->decals.List[size_t((decal->decals.Index + decal->decals.Count - 1) % decal->decals.Count)].Get();
    }
    static std::string SpriteOf(engine::GameObject* hole) { return hole->GetComponent<engine::UISprite>()->spriteName; }

    game::UILogoDecal* decal = nullptr;
};

TEST_F(UILogoDecalTest, ATouchLeavesAHoleWhereTheFingerWas) {
    ASSERT_EQ(decal->decals.Count, 20);
    for (auto& hole : decal->decals.List) EXPECT_FALSE(hole->activeSelf());
    // 1080 pixels over 720 units is 1.5 pixels a unit, so 300 pixels right of centre lands at x =
    // 200.
    engine::GameObject* hole = Press({1260, 540});
    ASSERT_NE(hole, nullptr);
    EXPECT_TRUE(hole->activeSelf());
    EXPECT_EQ(hole->transform()->parent(), decal->transform());
    EXPECT_EQ(hole->transform()->localPosition, glm::vec3(200, 0, 0));
    EXPECT_EQ(decal->screenHalf, glm::vec2(960, 540));
    hole = Press({0, 0});
    EXPECT_EQ(hole->transform()->localPosition, glm::vec3(-640, -360, 0));
}

TEST_F(UILogoDecalTest, HolesTakeTheTenSpritesAndTheTwentyFirstReusesTheOldest) {
    std::set<std::string> seen;
    engine::GameObject* first = nullptr;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* hole = Press({float(100 + i), 300});
        if (i == 0) first = hole;
        // Presses 0 to 19 fill the ring, so press 20 is back in slot 0.
        if (i == 20) {
            EXPECT_EQ(hole, first);
        }
        // Read at once, because later presses reuse the same hole.
        seen.insert(SpriteOf(hole));
    }
    std::set<std::string> ten;
    for (int d = 0; d < 10; ++d) ten.insert("bullet_decal" + std::to_string(d));
    EXPECT_EQ(seen, ten);
    int shown = 0;
    for (auto& hole : decal->decals.List) shown += hole->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 20);
}

}  // namespace
