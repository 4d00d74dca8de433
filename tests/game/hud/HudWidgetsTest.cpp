/*
 * Checks the HUD by calling its methods and reading back label texts, slider values, tween states
 * and object activity. The fixture builds a bare HUD by hand and hangs tweens on it switched off,
 * so an enabled tween later proves that a call played it. Tests that need more, such as banners,
 * screen effects, the ammunition counter or pages, add those parts under the same root before use.
 * Where a result depends on time, the test advances it with RunFor or Step between the call and
 * the check; the other checks read the state straight after the call.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/hud/InGameUIBase.h"
#include "game/hud/PlayAllTween.h"
#include "game/hud/PlayUIEffect.h"
#include "game/hud/ScreenEffect.h"
#include "game/hud/TweenAlphaIncludeChild.h"
#include "game/hud/UICenterOnChildPage.h"
#include "game/hud/UIScreenDamageEffect.h"
#include "game/hud/UIWeaponInfo.h"
#include "game/units/Player.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using game::InGameUIBase;

engine::UILabel* NewLabel(const char* name, GameObject* parent) {
    return GameObject::Create(name, parent->transform())->AddComponent<engine::UILabel>();
}

// A tween that stays put until played.
template <class T>
T* Idle(GameObject* go) {
    auto* t = go->AddComponent<T>();
    // Switched off here so that a test can take enabled() as the sign that the HUD started the
    // tween.
    t->SetEnabled(false);
    return t;
}

// A HUD with the labels, bar and tweens the battle managers write to.
class HudTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("HUD");
        hud = root->AddComponent<InGameUIBase>();
        hud->nowGetGoldLabel = NewLabel("Gold", root);
        hud->uiHealthLabel = NewLabel("Health", root);
        hud->uiHealthTotalLabel = NewLabel("HealthTotal", root);
        GameObject* bar = GameObject::Create("Bar", root->transform());
        hud->uiHealth = bar->AddComponent<engine::UISlider>();
        hud->addHealthTween = Idle<engine::TweenScale>(hud->uiHealthLabel->gameObject());
        // The fixture keeps this pointer because the HUD refers to the tween through a
        // PlayAllTween, which sits on a separate object and lists the tween to start.
        damaged = Idle<engine::TweenScale>(bar);
        hud->uiHealthDamagedTween = GameObject::Create("Damaged", root->transform())->AddComponent<game::PlayAllTween>();
        hud->uiHealthDamagedTween->tweens.push_back(damaged);
        hud->emergencyTween = Idle<engine::TweenAlpha>(GameObject::Create("Emergency", root->transform()));
        // One object per pick-up slot, with the label as its child and the fade on the label. The
        // PlayAllTween on the parent starts that fade.
        for (size_t i = 0; i < 4; ++i) {
            GameObject* fx = GameObject::Create("GetItem", root->transform());
            hud->getItemLabel[i] = NewLabel("Label", fx);
            itemTweens[i] = Idle<engine::TweenAlpha>(hud->getItemLabel[i]->gameObject());
            hud->getItemFX[i] = fx->AddComponent<game::PlayAllTween>();
            hud->getItemFX[i]->tweens.push_back(itemTweens[i]);
        }
    }

    GameObject* root = nullptr;
    InGameUIBase* hud = nullptr;
    engine::TweenScale* damaged = nullptr;
    // Indexed like getItemLabel and getItemFX, so entry i is the fade of slot i.
    std::array<engine::TweenAlpha*, 4> itemTweens{};
};

TEST_F(HudTest, GoldCountsShortenToThousandsMillionsAndBillions) {
    // Amounts are cut down, not rounded: 999'999 reads 999K and 2'345'678 reads 2M. The first pair
    // spells out its types because the list takes its element type from it; 12'300'000'000 needs
    // the 64-bit integer.
    for (auto [gold, text] : {std::pair<int64_t, const char*>{0, "0"},
                              {999, "999"},
                              {1'500, "1K"},
                              {999'999, "999K"},
                              {2'345'678, "2M"},
                              {1'000'000'000, "1B"},
                              {12'300'000'000, "12B"}}) {
        hud->RefreshNowGold(gold);
        EXPECT_EQ(hud->nowGetGoldLabel->text(), text) << gold;
    }
}

TEST_F(HudTest, PickUpsShowTheirAmountInTheirSlotAndFlashIt) {
    struct Case {
        const char* type;
        int value;
        size_t slot;
        const char* text;
    };
    for (const Case& c :
         {Case{"Gold", 1'000, 0, "+1K"}, Case{"Gold", 999'999, 0, "+999K"}, Case{"Gold", 1'000'000, 0, "+1M"},
          Case{"Gold", 1'000'000'000, 0, "+1B"}, Case{"Gold", 40, 0, "+40"}, Case{"Ammo", 30, 1, "+30"},
          Case{"MedKit", 25, 2, "+25"}, Case{"VornStone", 1, 3, "+1"}}) {
        // Clears the flash left by the previous case; otherwise the check below would find an old
        // slot still enabled.
        for (auto* t : itemTweens) t->SetEnabled(false);
        hud->ShowItemFX(c.type, c.value);
        EXPECT_EQ(hud->getItemLabel[c.slot]->text(), c.text) << c.type << " " << c.value;
        // Compares the four slots, so a pick-up that also flashed a neighbour's slot would fail.
        // Ammo, for example, must enable slot 1 and leave 0, 2 and 3 off.
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(itemTweens[i]->enabled(), i == c.slot) << c.type << " slot " << i;
    }
    // Unknown types change nothing.
    for (auto* t : itemTweens) t->SetEnabled(false);
    hud->ShowItemFX("Bonus", 5);
    hud->ShowItemFX("", 5);
    for (auto* t : itemTweens) EXPECT_FALSE(t->enabled());
}

TEST_F(HudTest, HealthReportsAnimateAndWarnBelowFifteenPercent) {
    auto* player = GameObject::Create("Player")->AddComponent<game::Player>();
    player->SetupHealth(200, true);
    // Health is set before the unit is attached, so the texts checked next must come from
    // attaching it, without a later health change.
    hud->SetGameUnit(player);
    // The first report (the previous value starts at 0) counts as a rise.
    EXPECT_EQ(hud->uiHealthLabel->text(), "200");
    EXPECT_EQ(hud->uiHealthTotalLabel->text(), " / 200");
    EXPECT_TRUE(hud->addHealthTween->enabled());
    EXPECT_FALSE(damaged->enabled());
    EXPECT_FLOAT_EQ(hud->uiHealth->value(), 1.0f);

    player->SetDamage(172);  // 28 of 200: 14 %
    EXPECT_TRUE(damaged->enabled());
    EXPECT_TRUE(hud->onEmergency);
    EXPECT_TRUE(hud->emergencyTween->enabled());
    // Further drops keep the warning running without restarting it.
    hud->emergencyTween->SetTweenFactor(0.5f);
    // Takes health from 28 to 18, still under the limit. No time passes between setting the factor
    // to 0.5 and reading it, so a different value could only come from a restart.
    player->SetDamage(10);
    EXPECT_FLOAT_EQ(hud->emergencyTween->tweenFactor(), 0.5f);

    player->stat.AddHealth(12);  // 30 of 200: exactly 15 %
    // The limit itself is outside the warning: 18 + 12 = 30, and 30 / 200 is not below 15 %.
    // Leaving the warning also rewinds the tween from 0.5 to 0, ready for the next one.
    EXPECT_FALSE(hud->onEmergency);
    EXPECT_FALSE(hud->emergencyTween->enabled());
    EXPECT_FLOAT_EQ(hud->emergencyTween->tweenFactor(), 0.0f);
}

TEST_F(HudTest, BannersHideTwoSecondsAfterTheirLastShow) {
    GameObject* go = GameObject::Create("HeadShotEffect", root->transform());
    auto* pop = go->AddComponent<engine::TweenScale>();
    auto* banner = go->AddComponent<game::PlayUIEffect>();
    // Adding PlayUIEffect leaves the object inactive and its tween disabled, so the banner stays
    // hidden until its first show.
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(pop->enabled());
    hud->headShotEffect = banner;
    hud->ShowHeadShotEffect();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(pop->enabled());
    RunFor(1.5);
    hud->ShowHeadShotEffect();  // restarts: two seconds from here
    // Now 3.4 seconds after the first show but 1.9 after the second. A hide still timed from the
    // first show would have come at 2.0; the next 0.2 seconds pass the new limit.
    RunFor(1.9);
    EXPECT_TRUE(go->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(go->activeSelf());
    // A show that restarts a visible banner counts as well.
    EXPECT_EQ(hud->headShotEffects, 2);

    // Kill banners share their place: the newest kill's replaces the one showing.
    GameObject* kill = GameObject::Create("NormalKillEffect", root->transform());
    hud->normalKillEffect = kill->AddComponent<game::PlayUIEffect>();
    hud->ShowHeadShotEffect();
    hud->ShowNormalKillEffect();
    EXPECT_TRUE(kill->activeSelf());
    EXPECT_FALSE(go->activeSelf());
}

// The screen effects of the template and those loaded on demand, by name.
TEST_F(HudTest, ScreenEffectsLoadOncePlayByNameAndIgnoreUnknownNames) {
    int built = 0;
    engine::Resources::Register<engine::Prefab>("Effects/UIEffect/Flash", [&built] {
        return std::make_shared<engine::Prefab>("Flash", [&built](GameObject& go) {
            // Counts in the inner function, which fills the instantiated object, so the number
            // tells how often the effect was built and not how often the prefab was looked up.
            ++built;
            go.AddComponent<engine::TweenAlpha>();
            go.AddComponent<game::ScreenEffect>();
        });
    });
    GameObject* effects = GameObject::Create("Effects", root->transform());
    GameObject* damage = GameObject::Create("DamageScreenPlayer", effects->transform());
    auto* damageFade = damage->AddComponent<engine::TweenAlpha>();
    auto* damageEffect = damage->AddComponent<game::ScreenEffect>();
    auto* screen = effects->AddComponent<game::UIScreenDamageEffect>();
    screen->defaultEffects.push_back(damageEffect);
    screen->Awake();  // the template's entries are in place only now
    hud->screenDamageEffect = screen;
    EXPECT_FALSE(damage->activeSelf());

    hud->LoadScreenEffect("Flash");
    hud->LoadScreenEffect("Flash");
    hud->LoadScreenEffect("DamageScreenPlayer");  // registered from the template
    hud->LoadScreenEffect("Missing");
    EXPECT_EQ(built, 1);
    // The two entries are Flash and DamageScreenPlayer: repeated loads add no duplicate, and the
    // name without a resource adds no entry.
    EXPECT_EQ(screen->effectDic.size(), 2u);

    // Puts the fade at its end, so the 0 read after playing shows that it was rewound.
    damageFade->SetTweenFactor(1.0f);
    hud->PlayScreenEffect("DamageScreenPlayer");
    EXPECT_TRUE(damage->activeSelf());
    EXPECT_FLOAT_EQ(damageFade->tweenFactor(), 0.0f);
    hud->PlayScreenEffect("NotAnEffect");
    hud->StopScreenEffect("DamageScreenPlayer");
    EXPECT_FALSE(damage->activeSelf());
    hud->PlayScreenEffect("Flash");
    EXPECT_TRUE(screen->effectDic.at("Flash")->gameObject()->activeSelf());
}

TEST_F(HudTest, AmmunitionCounterShowsUnlimitedReserveAndIgnoresTheSkillWeapon) {
    auto* info = root->AddComponent<game::UIWeaponInfo>();
    info->magazineBullet = NewLabel("Magazine", root);
    info->magazineBulletTotal = NewLabel("Reserve", root);
    info->SetBullet(30, 120);
    EXPECT_EQ(info->magazineBullet->text(), "30");
    EXPECT_EQ(info->magazineBulletTotal->text(), "/120");
    // A reserve of -1 stands for unlimited and shows the infinity sign in place of a number.
    info->SetBullet(7, -1);
    EXPECT_EQ(info->magazineBulletTotal->text(), "/\u221e");

    auto* weapon = GameObject::Create("Weapon")->AddComponent<game::CharacterWeapon>();
    auto* data = GameObject::Create("Rocket")->AddComponent<game::CharacterWeaponData>();
    // Counts of 1 and 2 differ from the 7 already on the label, so the checks can tell whether the
    // weapon's data was taken over.
    data->bullet = 1;
    data->auxiliary = 2;
    weapon->currentWeapon = data;
    weapon->currentSlot = game::CharacterWeapon::eWeaponSlot::SkillWeapon;
    info->SetCharacterWeapon(weapon, hud);
    EXPECT_EQ(info->magazineBullet->text(), "7");
    weapon->currentSlot = game::CharacterWeapon::eWeaponSlot::MainWeapon;
    // The slot change alone does not touch the labels; the counter reads the weapon again during
    // the step.
    Step();  // the counter follows the weapon's counts
    EXPECT_EQ(info->magazineBullet->text(), "1");
    EXPECT_EQ(info->magazineBulletTotal->text(), "/2");
}

TEST_F(HudTest, AlphaTweenFadesEveryWidgetBelowIt) {
    GameObject* group = GameObject::Create("Group", root->transform());
    auto* a = NewLabel("A", group);
    // Placed under A, not directly under the group, so the fade has to reach deeper than the
    // group's own children.
    auto* b = GameObject::Create("B", a->transform())->AddComponent<engine::UISprite>();
    auto* fade = group->AddComponent<game::TweenAlphaIncludeChild>();
    EXPECT_FLOAT_EQ(fade->from, 1.0f);
    EXPECT_FLOAT_EQ(fade->to, 1.0f);
    // Both ends start at 1, so one must change for the fade to show. From 0 to 1 at factor 0.25
    // gives 0.25, and both widgets get that value itself, not a product of their parents' alphas.
    fade->from = 0.0f;
    fade->SetTweenFactor(0.25f);
    EXPECT_FLOAT_EQ(a->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(b->alpha(), 0.25f);
}

TEST_F(HudTest, PagesStepWithinTheListAndFollowTheCentredChild) {
    GameObject* view = GameObject::Create("View", root->transform());
    view->AddComponent<engine::UIPanel>();
    view->AddComponent<engine::UIScrollView>();
    GameObject* grid = GameObject::Create("Grid", view->transform());
    // The pages exist before the page component is added, which then counts three of them.
    for (int i = 0; i < 3; ++i)
        GameObject::Create("Page" + std::to_string(i), grid->transform())->transform()->localPosition = {i * 400.0f, 0,
                                                                                                         0};
    auto* centre = grid->AddComponent<engine::UICenterOnChild>();
    auto* pages = grid->AddComponent<game::UICenterOnChildPage>();
    int finished = 0;
    pages->onFinished = [&finished] { ++finished; };
    EXPECT_EQ(pages->pageCount(), 3);
    pages->PreviousPage();
    EXPECT_EQ(pages->currentPageIndex, 0);
    // Four steps from page 0 go 1, 2, 2, 2: the index stops at the last page instead of wrapping
    // or running past it.
    for (int i = 0; i < 4; ++i) pages->NextPage();
    EXPECT_EQ(pages->currentPageIndex, 2);
    RunFor(2.0);
    EXPECT_GT(finished, 0);
    EXPECT_EQ(pages->getPageIndexCenterOnChild(), 2);
    // A drag by hand that ends on the middle page.
    centre->CenterOn(grid->transform()->GetChild(1));
    // Centring went through UICenterOnChild and not through NextPage or PreviousPage, so the index
    // can reach 1 only by following the centred child.
    RunFor(2.0);
    EXPECT_EQ(pages->currentPageIndex, 1);
}

}  // namespace
