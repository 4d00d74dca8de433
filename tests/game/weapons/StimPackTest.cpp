#include <optional>

#include <gtest/gtest.h>

#include "content/templates/RunTemplates.h"
#include "engine/core/PauseStack.h"
#include "game/weapons/CharacterWeapon.h"
#include "tests/game/units/PlayerFixture.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace player_test {
namespace {

// The player as the run builds it, its weapon view asked for a stim pack by the button.
class StimPackTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        weapon = root->GetComponentInChildren<game::CharacterWeapon>(true);
        viewAnimator = weapon->GetComponent<engine::Animator>();
        RunFor(1.0);  // the view drawn and idle
    }
    // Asks for a boost of `life` seconds; the listeners note the game time they were called at.
    void Stim(float life) {
        weapon->StartStimPack([this] { started = engine::Time::time; }, [this] { ended = engine::Time::time; }, life);
    }
    void ExpectBoosted(bool on) {
        const game::UserInfo& u = game::UserInfo::instance();
        EXPECT_FLOAT_EQ(weapon->damageRate, on ? u.stimpackDamageRate() : 1.0f);
        EXPECT_FLOAT_EQ(weapon->accuracyRate, on ? u.stimpackRateMinus() : 1.0f);
        EXPECT_FLOAT_EQ(weapon->recoilRate, on ? u.stimpackRateMinus() : 1.0f);
        EXPECT_FLOAT_EQ(weapon->recoilRecoveryRate, on ? u.stimpackRatePlus() : 1.0f);
        EXPECT_FLOAT_EQ(viewAnimator->speed, on ? u.stimpackRatePlus() : 1.0f);
        EXPECT_FLOAT_EQ(game::BalanceManager::instance().moveSpeedRate, on ? u.stimpackRatePlus() : 1.0f);
        EXPECT_EQ(bm->invincibleMode, on);
    }

    bool RunUntilStarted() {
        for (int i = 0; i < 120 && !started; ++i) Step();
        return started.has_value();
    }

    game::CharacterWeapon* weapon = nullptr;
    engine::Animator* viewAnimator = nullptr;
    std::optional<float> started, ended;
};

TEST_F(StimPackTest, TheClipsEventStartsTheBoostWhichEndsOnTimeInGameTimeUnderSlowMotion) {
    Stim(3.0f);
    EXPECT_EQ(weapon->kickDelayCount, 3);
    EXPECT_FALSE(started);
    ExpectBoosted(false);  // nothing before the clip's marked frame
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(battle_test::PlayingClip(slowMotion), "SlowDefault");
    ExpectBoosted(true);

    const double realStart = clock.Now();
    while (!ended && clock.Now() - realStart < 10.0) Step();
    ASSERT_TRUE(ended);
    EXPECT_NEAR(*ended - *started, 3.0f, 1.5f / 60.0f);
    EXPECT_GT(clock.Now() - realStart, 3.2);  // slow motion stretched it in real time
    ExpectBoosted(false);
}

TEST_F(StimPackTest, ThePauseAndTheScopeDuringTheBoostDoNotKeepItFromEnding) {
    Stim(2.0f);
    ASSERT_TRUE(RunUntilStarted());
    RunFor(0.5);

    // The sniper scope hides the weapon view's camera; the weapon handler is not under it.
    engine::GameObject* scopeHides =
        root->transform()->Find(std::string(content::kWeaponViewParent) + "/FirstPersonCamera")->gameObject();
    ASSERT_EQ(scopeHides->GetComponentInChildren<game::CharacterWeapon>(true), nullptr);
    scopeHides->SetActive(false);
    RunFor(0.3);
    scopeHides->SetActive(true);

    {
        engine::PauseToken pause = engine::PauseStack::Request("options");
        RunFor(5.0);
        EXPECT_FALSE(ended);  // frozen with the game
        ExpectBoosted(true);
    }
    while (!ended && engine::Time::time - *started < 5.0f) Step();
    ASSERT_TRUE(ended);
    EXPECT_NEAR(*ended - *started, 2.0f, 1.5f / 60.0f);
    ExpectBoosted(false);
}

TEST_F(StimPackTest, ASecondBoostInsideTheFirstEndsWithTheFirst) {
    Stim(3.0f);
    ASSERT_TRUE(RunUntilStarted());
    const float first = *started;
    while (engine::Time::time - first < 1.5f) Step();
    Stim(3.0f);
    started.reset();
    ASSERT_TRUE(RunUntilStarted());
    while (engine::Time::time - first < 3.0f + 1.5f / 60.0f) Step();
    ExpectBoosted(false);  // the first boost's restores are absolute
}

}  // namespace
}  // namespace player_test

namespace weapon_test {
namespace {

using StimPackFiringTest = WeaponTest;

TEST_F(StimPackFiringTest, DuringTheBoostShotsHitHarderAndTakeNoRounds) {
    Equip("SR_A01");  // one body shot at a time
    Target* unit = NewTarget(300);
    // Wide enough that the spread the boost brings back cannot miss it.
    Part(unit, {0.0f, 1.0f, 6.0f}, game::DamageObject::Part::Body, 1.0f, glm::vec3(4.0f));
    engine::Physics::SyncTransforms();
    Shoot();
    ASSERT_EQ(battle->hits.size(), 1u);
    const int plain = battle->hits[0].damage;

    bool started = false;
    weapon->StartStimPack([&] { started = true; }, nullptr, 10.0f);
    ASSERT_TRUE(RunUntil([&] { return started; }, 2.0));
    RunFor(1.5);  // the bolt is back
    const int rounds = Current().bullet;
    Shoot();
    ASSERT_EQ(battle->hits.size(), 2u);
    EXPECT_EQ(Current().bullet, rounds);
    EXPECT_EQ(battle->hits[1].damage, int(float(plain) * game::UserInfo::instance().stimpackDamageRate()));
}

}  // namespace
}  // namespace weapon_test
