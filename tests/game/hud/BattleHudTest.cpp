#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "game/controls/ControlUI.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameRocketSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/ScreenEffect.h"
#include "game/hud/UIScreenDamageEffect.h"
#include "game/hud/ZoomScope.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CrossHair.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using engine::GameObject;
using engine::UITouchDispatcher;
using Layout = game::BalanceManager::CONTROL_UI;
using Slot = game::CharacterWeapon::eWeaponSlot;

// The shipped battle on a 1280 x 720 screen, its skill buttons pressed by real touches.
class BattleHudTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        UITouchDispatcher::Reset();
        engine::UIRoot::SetScreenSize(1280, 720);
        game::UserInfo::instance().useAutoKick = false;  // every kick here is the button's
    }
    void TearDown() override {
        UITouchDispatcher::Reset();
        FlowTest::TearDown();
    }

    game::InGameUIBase* Battle(Layout layout) {
        game::BalanceManager::instance().nowUI = layout;
        if (!LoadMain(1)) return nullptr;
        bm()->godMode = true;
        RunFor(2.5);
        hud = game::InGameUIBase::Of(info()->inGameUIBase);
        return hud;
    }

    static engine::UIRect Rect(GameObject* go) { return go->GetComponent<engine::UIWidget>()->ScreenRect(); }
    static glm::vec2 Centre(GameObject* go) {
        const engine::UIRect r = Rect(go);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    static bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    void Tap(GameObject* go) {
        const glm::vec2 at = Centre(go);
        UITouchDispatcher::FingerDown(7, at);
        Step();
        UITouchDispatcher::FingerUp(7, at);
        Step();
    }

    std::vector<GameObject*> SkillButtons() const {
        GameObject* rocket = hud->GetComponentInChildren<game::InGameRocketSkill>(true)->gameObject();
        return {hud->inGameKickSkill->gameObject(), rocket, hud->inGameStimPackSkill->gameObject()};
    }

    game::InGameUIBase* hud = nullptr;
};

class SkillButtonLayoutTest : public BattleHudTest, public testing::WithParamInterface<Layout> {};

INSTANTIATE_TEST_SUITE_P(Layouts, SkillButtonLayoutTest, testing::Values(Layout::UI1, Layout::UI2, Layout::UI3));

TEST_P(SkillButtonLayoutTest, TheSkillButtonsAndCrosshairArePlacedClearOfTheLayoutsButtons) {
    ASSERT_TRUE(Battle(GetParam()));
    ASSERT_TRUE(hud->crossHair && hud->inGameKickSkill && hud->inGameStimPackSkill);
    ASSERT_TRUE(hud->GetComponentInChildren<game::InGameRocketSkill>(true));
    EXPECT_TRUE(hud->crossHair->gameObject()->activeInHierarchy());
    EXPECT_EQ(hud->characterWeapon->crossHair.Get(), hud->crossHair);
    EXPECT_EQ(hud->inGameStimPackSkill->characterWeapon.Get(), hud->characterWeapon);

    std::vector<engine::UIButton*> layoutButtons;
    hud->nowControlUI->GetComponentsInChildren<engine::UIButton>(layoutButtons);
    ASSERT_FALSE(layoutButtons.empty());
    const std::vector<GameObject*> skills = SkillButtons();
    for (size_t i = 0; i < skills.size(); ++i) {
        GameObject* skill = skills[i];
        SCOPED_TRACE(skill->transform()->parent()->gameObject()->name);
        ASSERT_TRUE(skill->activeInHierarchy());
        const engine::UIRect r = Rect(skill);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1280 && r.y + r.height <= 720);
        for (engine::UIButton* b : layoutButtons)
            EXPECT_FALSE(Overlap(r, Rect(b->gameObject()))) << b->gameObject()->name;
        for (size_t j = i + 1; j < skills.size(); ++j) EXPECT_FALSE(Overlap(r, Rect(skills[j])));
        // Drawn and touched over the layout's look area.
        engine::UIWidget* hit = UITouchDispatcher::Raycast(Centre(skill));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject(), skill);
    }
}

TEST_P(SkillButtonLayoutTest, TouchingEachSkillButtonDoesItsSkill) {
    ASSERT_TRUE(Battle(GetParam()));
    game::Player* player = hud->playerUnit.Get();
    game::CharacterWeapon* weapon = hud->characterWeapon;
    ASSERT_TRUE(player && weapon);

    Tap(hud->inGameKickSkill->gameObject());
    EXPECT_TRUE(player->onKick);
    EXPECT_FALSE(hud->inGameKickSkill->uiButton->isEnabled());

    auto* rocket = hud->GetComponentInChildren<game::InGameRocketSkill>(true);
    Tap(rocket->gameObject());
    EXPECT_EQ(weapon->currentSlot, Slot::SkillWeapon);
    EXPECT_TRUE(rocket->isCoolTimeInProgress);
    RunFor(10.0, 0.05);  // the launcher fires and hands the rifle back
    EXPECT_EQ(weapon->currentSlot, Slot::MainWeapon);

    game::InGameSteamPackSkill* stim = hud->inGameStimPackSkill;
    Tap(stim->gameObject());
    EXPECT_FALSE(stim->onUse) << "used before it was charged";
    hud->AddStimPackCount(12);
    Tap(stim->gameObject());
    EXPECT_TRUE(stim->onUse);
    EXPECT_FLOAT_EQ(weapon->stimpackLifeTime, 12.0f / 3.0f);
}

// The stim pack's overlay is the weapons' template: the HUD loads it at set-up and the boost
// shows it from its start to its end.
TEST_F(BattleHudTest, TheStimPacksScreenEffectShowsWhileTheBoostRuns) {
    ASSERT_TRUE(Battle(Layout::UI1));
    auto it = hud->screenDamageEffect->effectDic.find(game::InGameUIBase::kStimScreenEffect);
    ASSERT_NE(it, hud->screenDamageEffect->effectDic.end());
    GameObject* overlay = it->second->gameObject();
    EXPECT_TRUE(overlay->transform()->Find("Rim")) << "not the stim pack's own overlay";
    EXPECT_FALSE(overlay->activeSelf());

    game::InGameSteamPackSkill* stim = hud->inGameStimPackSkill;
    hud->AddStimPackCount(15);
    Tap(stim->gameObject());
    ASSERT_TRUE(stim->onUse);
    for (int frame = 0; frame < 120 && !overlay->activeSelf(); ++frame) Step();
    EXPECT_TRUE(overlay->activeSelf());
    RunFor(6.0, 0.05);  // 15 / 3 s of boost
    EXPECT_FALSE(stim->onUse);
    EXPECT_FALSE(overlay->activeSelf());
}

// A sniper rifle in the profile: the battle makes the scope, holding the zoom button shows it with
// the crosshair's own reticle, and the skill buttons stay over it.
TEST_F(BattleHudTest, TheSnipersScopeShowsUnderTheCrosshairsReticleAndTheSkillButtons) {
    game::UserInfo::instance().SetEquippedWeapon("SR_A01");
    ASSERT_TRUE(Battle(Layout::UI1));
    ASSERT_TRUE(hud->zoomScope);
    GameObject* scope = hud->zoomScope->gameObject();
    EXPECT_FALSE(scope->activeSelf());
    GameObject* zoom = hud->nowControlUI->transform()->Find("Anchor BottomRight/Zoom")->gameObject();

    UITouchDispatcher::FingerDown(3, Centre(zoom));
    EXPECT_TRUE(scope->activeInHierarchy());
    EXPECT_TRUE(hud->crossHair->zoomScope->activeInHierarchy());
    EXPECT_GT(hud->crossHair->GetComponentInParent<engine::UIPanel>()->depth,
              hud->zoomScope->GetComponentInParent<engine::UIPanel>()->depth);
    for (GameObject* skill : SkillButtons()) {
        engine::UIWidget* hit = UITouchDispatcher::Raycast(Centre(skill));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject(), skill);
    }
    UITouchDispatcher::FingerUp(3, Centre(zoom));
    EXPECT_FALSE(scope->activeSelf());
    EXPECT_FALSE(hud->crossHair->zoomScope->activeSelf());
}

}  // namespace
