#include <cmath>

#include <gtest/gtest.h>

#include "content/templates/CombatUITemplates.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/controls/ControlMoveJoystick.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameUIBase.h"
#include "game/weapons/CharacterWeapon.h"
#include "tests/game/units/PlayerFixture.h"

namespace {

using game::Monster;
using game::Player;
using game::UserInfo;

// The camera looks along +Z from eye height; a monster 1.5 units ahead is within the kick's reach.
class PlayerKickTest : public player_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        RunFor(0.2, 0.02);  // settle on the floor
    }
    // Lets the running kick end before its hit frame, as a new stage does.
    void CancelKick() {
        legs->Play("Idle");
        player->CancelInvoke();
    }
    // Steps until the kick's hit frame has passed or `seconds` are up.
    void UntilKickLands(Monster* target, int before, double seconds = 1.0) {
        for (double t = 0; t < seconds && target->health() == before; t += 1.0 / 60.0) Step(1.0 / 60.0);
    }
};

TEST_F(PlayerKickTest, RequestedKickHitsOnItsFrameAndCoolsDown) {
    // A shield the kick does not break: breaking one would play slow motion and stretch the timing.
    Monster* monster = MakeMonster({0, 0, 1.5f}, 1000, 500);
    ASSERT_EQ(player->GetForwardMonster(), monster);
    const int damage = UserInfo::instance().kickDamage();
    const float coolTime = UserInfo::instance().kickCoolTime();
    ASSERT_LT(damage, 500);

    player->Kick();
    EXPECT_TRUE(player->onKick);
    EXPECT_EQ(player->kickTargetMonster.Get(), monster);
    Step(1.0 / 60.0);
    EXPECT_EQ(LegState(), "Kick");
    EXPECT_EQ(monster->shieldHealth(), 500);  // nothing until the clip's hit frame
    RunFor(0.2);
    EXPECT_EQ(monster->shieldHealth(), 500 - damage);  // the shield takes the whole kick
    EXPECT_EQ(monster->health(), 1000);
    EXPECT_GT(monster->thrustTime, 0.0f);  // staggered: the kick did not kill

    player->Kick();  // a kick while one cools down does nothing
    // The cool-down runs from the hit frame, about 0.15 s into the clip.
    RunFor(coolTime - 0.3);
    EXPECT_TRUE(player->onKick);
    EXPECT_EQ(monster->shieldHealth(), 500 - damage);
    RunFor(0.3);
    EXPECT_FALSE(player->onKick);
    EXPECT_EQ(player->kickTargetMonster.Get(), nullptr);

    monster->SetupShield(0);
    player->Kick();
    UntilKickLands(monster, 1000);
    EXPECT_EQ(monster->health(), 1000 - damage);
}

// Through the HUD's kick button: disabled from the kick's start, cooling down from its hit frame.
TEST_F(PlayerKickTest, KickingTheAirCoolsDownOneSecond) {
    content::RegisterCombatUITemplates();
    auto* hud = engine::GameObject::Create("HUD")->AddComponent<game::InGameUIBase>();
    hud->inGameKickSkill = engine::Resources::Load<engine::Prefab>("UI/SkillKick")
                               ->Instantiate(hud->transform())
                               ->GetComponentInChildren<game::InGameKickSkill>();
    bm->inGameUIBase = hud;
    hud->SetPlayerInfo(nullptr, player);
    game::InGameKickSkill* button = hud->inGameKickSkill;

    button->OnClick();
    EXPECT_TRUE(player->onKick);
    EXPECT_FALSE(button->uiButton->isEnabled());
    EXPECT_EQ(player->kickTargetMonster.Get(), nullptr);
    RunFor(0.3);
    EXPECT_TRUE(button->isCoolTimeInProgress);
    EXPECT_FLOAT_EQ(button->coolTime, 1.0f);
    EXPECT_GT(button->uiSprite->fillAmount, 0.0f);
    RunFor(0.65);
    EXPECT_TRUE(player->onKick);
    EXPECT_FALSE(button->uiButton->isEnabled());
    RunFor(0.3);
    EXPECT_FALSE(player->onKick);
    EXPECT_TRUE(button->uiButton->isEnabled());
    EXPECT_FLOAT_EQ(button->uiSprite->fillAmount, 0.0f);
}

// The target is fixed when the kick starts: a monster that steps in during the swing is not hit.
TEST_F(PlayerKickTest, MonsterArrivingDuringTheSwingIsNotHit) {
    player->Kick();
    Step(1.0 / 60.0);
    Monster* late = MakeMonster({0, 0, 1.5f}, 1000);
    RunFor(0.6);
    EXPECT_EQ(late->health(), 1000);
}

TEST_F(PlayerKickTest, AutomaticKickFindsTheMonsterInFrontAndKillsIt) {
    Monster* monster = MakeMonster({0, 0, 1.5f}, 100);
    game::BattleManager::kickshotCount = 0;
    player->StartPlay();
    RunFor(0.25);
    EXPECT_FALSE(player->onKick);  // the first check waits 0.3 s
    RunFor(0.1);
    EXPECT_TRUE(player->onKick);
    EXPECT_EQ(player->kickTargetMonster.Get(), monster);
    RunFor(0.3);
    EXPECT_TRUE(monster->isDead());
    EXPECT_EQ(game::BattleManager::kickshotCount, 1);
    // A dead monster in front is no target: after the cool-down the checks find nothing.
    RunFor(UserInfo::instance().kickCoolTime() + 1.0);
    EXPECT_FALSE(player->onKick);
}

// Zooming skips one check and the stim pack three; firing or a zoomed view hold the kick back.
TEST_F(PlayerKickTest, AutomaticKickWaitsForTheWeapon) {
    MakeMonster({0, 0, 1.5f}, 100000);
    game::CharacterWeapon* weapon = bm->characterWeapon();
    ASSERT_TRUE(weapon);
    weapon->kickDelayCount = 3;
    player->StartPlay();
    RunFor(1.15);
    EXPECT_FALSE(player->onKick);
    EXPECT_EQ(weapon->kickDelayCount, 0);
    RunFor(0.15);  // each check resumes on the first frame after its 0.3 s
    EXPECT_TRUE(player->onKick);

    for (bool zoomed : {false, true}) {
        CancelKick();
        player->KickCoolTime();  // ready again, with a new check
        weapon->isFire = !zoomed;
        weapon->zoom = zoomed;
        RunFor(1.0);
        EXPECT_FALSE(player->onKick) << zoomed;
        weapon->isFire = false;
        weapon->zoom = false;
        RunFor(0.35);
        EXPECT_TRUE(player->onKick) << zoomed;
    }
}

TEST_F(PlayerKickTest, AutoKickOffNeverKicksButTheButtonStillDoes) {
    Monster* monster = MakeMonster({0, 0, 1.5f}, 1000);
    UserInfo::instance().useAutoKick = false;
    player->StartPlay();
    RunFor(2.0);
    EXPECT_FALSE(player->onKick);
    EXPECT_EQ(monster->health(), 1000);
    player->Kick();
    UntilKickLands(monster, 1000);
    EXPECT_LT(monster->health(), 1000);
}

TEST_F(PlayerKickTest, OnlyMonstersWithinReachStraightAheadAreKicked) {
    MakeMonster({0, 0, 3.5f}, 1000);     // beyond 2 units
    MakeMonster({2.0f, 0, 1.0f}, 1000);  // beside the line of sight
    EXPECT_EQ(player->GetForwardMonster(), nullptr);
    Monster* dead = MakeMonster({0, 0, 1.5f}, 0);
    EXPECT_TRUE(dead->isDead());
    EXPECT_EQ(player->GetForwardMonster(), nullptr);
}

// Knock-back slides the player `distance` away from the attacker over 0.1 s, level with the floor.
TEST_F(PlayerKickTest, KnockBackSlidesAwayFromTheAttacker) {
    const glm::vec3 start = root->transform()->position();
    player->SetThrustState(2.0f, start + glm::vec3(0, 1.0f, -1.0f));
    EXPECT_FLOAT_EQ(player->thrustTime, Player::kThrustTime);
    EXPECT_NEAR(player->thrustVector.z, 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(player->thrustVector.y, 0.0f);
    RunFor(0.3, 0.02);
    const glm::vec3 moved = root->transform()->position() - start;
    EXPECT_NEAR(moved.z, 2.0f, 0.05f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);

    player->SetThrustState(0.0f, start);
    EXPECT_EQ(player->thrustVector, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(player->thrustTime, Player::kThrustTime);
}

// The legs read which way the player moves relative to the view and ramp their speed in 0.1 s.
TEST_F(PlayerKickTest, MovementDrivesDirectionAndRampedAcceleration) {
    game::ControlMoveJoystick::DragValue = 1.0f;
    const float speed = game::BalanceManager::instance().nowMoveSpeed();
    struct Case {
        glm::vec3 step;
        float direction;
    };
    const Case cases[] = {{{0, 0, 0.05f}, 0.0f},
                          {{-0.05f, 0, 0}, 0.25f},
                          {{0, 0, -0.05f}, 0.5f},
                          {{0.05f, 0, 0}, 0.75f},
                          {{0.05f, 0, 0.05f}, 0.875f}};
    for (const Case& c : cases) {
        root->transform()->SetPosition(root->transform()->position() + c.step);
        Step(0.02);
        EXPECT_NEAR(legs->GetFloat("moveDirection"), c.direction, 1e-3f);
    }
    // Standing still keeps the last direction and lets the acceleration decay to 0.
    RunFor(0.3, 0.02);
    EXPECT_NEAR(legs->GetFloat("moveDirection"), 0.875f, 1e-3f);
    EXPECT_FLOAT_EQ(legs->GetFloat("moveAcceleration"), 0.0f);

    // Starting: the first moving frame only notices, then 0.1 s of ramp, then full speed.
    auto walk = [&] {
        root->transform()->SetPosition(root->transform()->position() + glm::vec3(0, 0, 0.05f));
        Step(0.02);
        return legs->GetFloat("moveAcceleration");
    };
    EXPECT_FLOAT_EQ(walk(), 0.0f);
    const float first = walk();
    EXPECT_NEAR(first, speed * 0.02f * 10.0f, 1e-4f);
    EXPECT_GT(walk(), first);
    for (int i = 0; i < 5; ++i) walk();
    EXPECT_FLOAT_EQ(walk(), speed);
    game::ControlMoveJoystick::DragValue = 0.0f;
}

TEST_F(PlayerKickTest, MoveTargetFollowsTheSpeedGrade) {
    UserInfo::instance().Speed_Grade = 10.0f;
    player->SetMoveTargetValue(true);
    EXPECT_FLOAT_EQ(legs->GetFloat("Move"), 10.0f);
    UserInfo::instance().Speed_Grade = 0.0f;
    player->SetMoveTargetValue(true);
    EXPECT_FLOAT_EQ(legs->GetFloat("Move"), 1.0f);
    player->SetMoveTargetValue(false);
    EXPECT_FLOAT_EQ(legs->GetFloat("Move"), 0.0f);
}

}  // namespace
