#include <string>

#include <gtest/gtest.h>

#include "content/templates/CombatUITemplates.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/hud/InGameRocketSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace {

using Slot = game::CharacterWeapon::eWeaponSlot;

// The skill buttons from their templates on the HUD of a stage in play, the weapon loaded.
class SkillButtonTest : public weapon_test::WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        content::RegisterCombatUITemplates();
        stim = Button<game::InGameSteamPackSkill>("UI/SkillStimPack");
        rocket = Button<game::InGameRocketSkill>("UI/SkillRocket");
        hud->inGameStimPackSkill = stim;
        Equip("AR_A01");
        hud->SetPlayerInfo(weapon, nullptr);
        rocket->playerWeapon = weapon;
    }
    template <class T>
    T* Button(const char* path) {
        return engine::Resources::Load<engine::Prefab>(path)->Instantiate(hud->transform())->GetComponentInChildren<T>();
    }
    // A soldier killed by a kick: three points of charge.
    void KickKill(int id) {
        game::Monster* soldier = FieldMonster("Soldier", {3.0f, 0.0f, 8.0f}, id);
        soldier->SetupHealth(5);
        soldier->SetupShield(0);
        battle->SetKickDamageToMonster(soldier, 500);
        ASSERT_TRUE(soldier->isDead());
    }
    bool RemainShown() const { return stim->remainTimeLabel->gameObject()->activeSelf(); }

    game::InGameSteamPackSkill* stim = nullptr;
    game::InGameRocketSkill* rocket = nullptr;
};

TEST_F(SkillButtonTest, KillsChargeTheStimPackUntilItCanBeUsedAndItsCountdownRuns) {
    EXPECT_FALSE(stim->uiButton->isEnabled());
    for (int i = 0; i < 3; ++i) KickKill(20 + i);
    EXPECT_EQ(stim->chargeCount, 9);
    EXPECT_FALSE(stim->uiButton->isEnabled());
    EXPECT_FLOAT_EQ(stim->uiSprite->fillAmount, 9.0f / 30.0f);
    stim->OnClick();  // not charged enough: nothing
    EXPECT_FALSE(stim->onUse);
    KickKill(23);
    EXPECT_TRUE(stim->uiButton->isEnabled());
    EXPECT_EQ(stim->addCountLabel->text(), "+3");

    stim->OnClick();
    EXPECT_TRUE(stim->onUse);
    EXPECT_FALSE(stim->uiButton->isEnabled());
    EXPECT_FLOAT_EQ(stim->uiSprite->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(weapon->stimpackLifeTime, 12.0f / 3.0f);
    ASSERT_TRUE(weapon->startStimPackEvent);
    EXPECT_FALSE(RemainShown());

    // The view's stim clip starts the boost at its event.
    for (int frame = 0; frame < 120 && !RemainShown(); ++frame) RunFor(1.0 / 60.0);
    ASSERT_TRUE(RemainShown());
    const double started = engine::Time::time;  // the boost counts game time (it slows the world)
    RunFor(1.0);
    EXPECT_NEAR(std::stof(stim->remainTimeLabel->text()), 4.0 - (engine::Time::time - started),
                0.1);  // shown to a tenth
    EXPECT_LT(std::stof(stim->remainTimeLabel->text()), 4.0f);
    // Kills during the boost charge nothing.
    EXPECT_FALSE(stim->Charge(3));
    EXPECT_EQ(stim->chargeCount, 0);
    weapon->endStimPackEvent();
    EXPECT_FALSE(stim->onUse);
    EXPECT_FALSE(RemainShown());
}

TEST_F(SkillButtonTest, AStimPackOutlivesItsButtonWhenTheBattleSceneGoes) {
    stim->chargeCount = 12;
    stim->OnClick();
    ASSERT_TRUE(stim->onUse);
    // The next stage's load destroys the HUD while the weapon, which carries on, plays its stim clip.
    engine::Transform* button = stim->transform();
    while (button->parent() != hud->transform()) button = button->parent();
    engine::GameObject::Destroy(button->gameObject());
    hud->inGameStimPackSkill = nullptr;
    stim = nullptr;
    RunFor(6.0);  // the clip's event and the boost's end call into the gone button
    EXPECT_EQ(weapon->currentSlot, Slot::MainWeapon);
}

TEST_F(SkillButtonTest, AFullGaugeFiresTheStimPackByItselfWithABonus) {
    struct Case {
        int before, gained;
        float lifeTime;
        bool fired;
    } cases[] = {
        {28, 3, 11.0f, true},  // (30 + 3) / 3
        {0, 30, 11.0f, true},
        {20, 9, 0.0f, false},  // 29: still charging
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        stim->chargeCount = c.before;
        weapon->stimpackLifeTime = 0.0f;
        EXPECT_TRUE(stim->Charge(c.gained));
        EXPECT_EQ(stim->onUse, c.fired);
        EXPECT_FLOAT_EQ(weapon->stimpackLifeTime, c.lifeTime);
        if (c.fired) {
            EXPECT_EQ(stim->chargeCount, 0);
            weapon->endStimPackEvent();
        }
    }
    // By hand at 29 the boost lasts 29 / 3 s.
    stim->OnClick();
    EXPECT_NEAR(weapon->stimpackLifeTime, 29.0f / 3.0f, 1e-5f);
}

TEST_F(SkillButtonTest, RocketButtonRefusesUseWhileItCoolsDownAndShowsItsFill) {
    rocket->OnClick();
    EXPECT_EQ(weapon->currentSlot, Slot::SkillWeapon);
    EXPECT_FALSE(rocket->uiButton->isEnabled());
    EXPECT_TRUE(rocket->isCoolTimeInProgress);
    RunFor(10.0, 0.05);  // the launcher's clip fires and hands the rifle back
    ASSERT_EQ(weapon->currentSlot, Slot::MainWeapon);
    EXPECT_NEAR(rocket->uiSprite->fillAmount, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(rocket->uiSpriteInvert->fillAmount, rocket->uiSprite->fillAmount);
    EXPECT_FLOAT_EQ(rocket->uiSpriteBG->alpha(), 0.5f);
    rocket->OnClick();
    EXPECT_EQ(weapon->currentSlot, Slot::MainWeapon);

    RunFor(10.1, 0.05);
    EXPECT_TRUE(rocket->uiButton->isEnabled());
    EXPECT_FALSE(rocket->isCoolTimeInProgress);
    EXPECT_FLOAT_EQ(rocket->uiSprite->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(rocket->uiSpriteBG->alpha(), 0.0f);

    // A weapon that refuses the skill slot (mid-change) keeps the button ready.
    weapon->ChangeWeapon(Slot::SubWeapon);
    Step();
    rocket->OnClick();
    EXPECT_FALSE(rocket->isCoolTimeInProgress);
}

}  // namespace
