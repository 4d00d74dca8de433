// The shipped stage 1 after the player's death: nothing the player could start (a shot, a kick
// by the button or by itself, the rocket, the stim pack by the button or by a full gauge) starts
// any more, while what was already under way when the player died plays out and is booked.
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/controls/FPSCamera.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameRocketSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/units/Monster.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "game/weapons/RocketMissile.h"
#include "game/weapons/WorldRaycastRocket.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

using game::BattleManager;
using Slot = game::CharacterWeapon::eWeaponSlot;

class DeadPlayerActionsTest : public FlowTest {
protected:
    // Stage 1 under way with one monster out of the ground; the others are taken off the field.
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(LoadMain(1));
        RunFor(2.5);
        ASSERT_TRUE(bm()->onPlaying);
        hud = game::InGameUIBase::Of(info()->inGameUIBase);
        body = player()->GetComponent<game::Player>();
        weapon = game::GameInitializer::_characterWeapon.Get();
        ASSERT_TRUE(weapon && weapon->GetCurrentWeapon());
        for (int i = 0; i < 600 && !target; ++i) {
            for (game::Monster* m : monsters()->monsterObjectListInStage)
                if (!m->isDead() && !m->IsSpawning() && m->bodyNode) target = m;
            Step();
        }
        ASSERT_TRUE(target);
        monsters()->StopAllRoutines();  // no more spawns
        for (game::Monster* m : monsters()->monsterObjectListInStage)
            if (m != target) m->gameObject()->SetActive(false);
        BattleManager::killMonsterCount = BattleManager::killMonsterCountInTime = 0;
        BattleManager::headshotCount = BattleManager::kickshotCount = 0;
    }
    // The monster `distance` ahead of the player, in the middle of the view.
    void PlaceTarget(float distance) {
        const glm::vec3 at = player()->transform()->position() + glm::vec3(0.0f, 0.0f, distance);
        target->transform()->SetPosition({at.x, target->transform()->position().y, at.z});
        Step();
        game::FPSCamera::instance()->LookAt(target->bodyNode->position());
        Step();
    }
    // The killing blow of a monster, through the stage battle manager.
    void KillPlayer() {
        bm()->SetDamageToPlayer(target->unitId, -1, body->health() + 1000);
        ASSERT_TRUE(body->isDead());
        ASSERT_FALSE(bm()->onPlaying);
    }

    game::InGameUIBase* hud = nullptr;
    game::Player* body = nullptr;
    game::CharacterWeapon* weapon = nullptr;
    game::Monster* target = nullptr;
};

TEST_F(DeadPlayerActionsTest, NoActionStartsAfterDeath) {
    target->SetupHealth(1'000'000);
    target->SetupShield(0);
    // Alive, the monster stands in kicking reach: the automatic kick takes it.
    PlaceTarget(1.2f);
    double waited = 0.0;
    for (; waited < 2.0 && !body->onKick; waited += 1.0 / 60.0) Step();
    ASSERT_TRUE(body->onKick) << "no automatic kick in reach while alive";
    // No kick under way at the death: the automatic kick is held back until the cool-down is over.
    game::UserInfo::instance().useAutoKick = false;
    for (int i = 0; i < 600 && body->onKick; ++i) Step();
    ASSERT_FALSE(body->onKick);
    PlaceTarget(1.2f);
    KillPlayer();
    game::UserInfo::instance().useAutoKick = true;

    game::InGameRocketSkill* rocket = hud->GetComponentInChildren<game::InGameRocketSkill>(true);
    game::InGameSteamPackSkill* stim = hud->inGameStimPackSkill;
    ASSERT_TRUE(rocket && stim && hud->inGameKickSkill);
    struct Action {
        const char* what;
        std::function<void()> start;
    } actions[] = {
        {"the automatic kick", [] {}},
        {"fire held", [&] { weapon->SetFireBegin(); }},
        {"fire released", [&] { weapon->SetFireEnd(); }},
        {"the kick button", [&] { hud->inGameKickSkill->OnClick(); }},
        {"the player's kick", [&] { body->Kick(); }},
        {"the rocket button", [&] { rocket->OnClick(); }},
        {"the stim-pack button",
         [&] {
             stim->chargeCount = stim->UsableCount;
             stim->OnClick();
         }},
        {"a full stim-pack gauge", [&] { hud->AddStimPackCount(stim->ChargeMax); }},
    };
    const int health = target->health();
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        const int bullets = weapon->GetCurrentWeapon()->bullet;
        const int kickDelay = weapon->kickDelayCount;
        a.start();
        for (int frame = 0; frame < 180; ++frame) {
            Step();
            ASSERT_GT(engine::Time::timeScale, 0.0f) << "the game runs on behind the popup";
        }
        EXPECT_FALSE(body->onKick);
        EXPECT_EQ(target->health(), health);
        EXPECT_EQ(weapon->GetCurrentWeapon()->bullet, bullets);
        EXPECT_FALSE(weapon->isFire);
        EXPECT_EQ(weapon->currentSlot, Slot::MainWeapon);
        EXPECT_FALSE(stim->onUse);
        EXPECT_EQ(weapon->kickDelayCount, kickDelay);
        EXPECT_EQ(weapon->damageRate, 1.0f);
        EXPECT_EQ(BattleManager::killMonsterCount, 0);
        EXPECT_EQ(BattleManager::kickshotCount, 0);
        EXPECT_EQ(BattleManager::headshotCount, 0);
    }
}

// A rocket in the air when the player dies still strikes, and its kill is booked as a kill is.
TEST_F(DeadPlayerActionsTest, ARocketFlyingWhenThePlayerDiesStillKillsAndIsBooked) {
    game::UserInfo::instance().useAutoKick = false;
    target->SetupHealth(10);
    target->SetupShield(0);
    PlaceTarget(15.0f);
    game::InGameRocketSkill* rocket = hud->GetComponentInChildren<game::InGameRocketSkill>(true);
    ASSERT_TRUE(rocket);
    rocket->OnClick();
    auto flying = [] {
        std::vector<game::RocketMissile*> missiles;
        game::WorldRaycastRocket::instance()->GetComponentsInChildren(missiles, true);
        for (game::RocketMissile* m : missiles)
            if (m->isEnable) return true;
        return false;
    };
    for (int i = 0; i < 120 && !flying(); ++i) Step();
    ASSERT_TRUE(flying());
    ASSERT_FALSE(target->isDead());
    KillPlayer();
    RunFor(2.0);
    EXPECT_TRUE(target->isDead());
    EXPECT_EQ(BattleManager::killMonsterCount, 1);
    EXPECT_EQ(BattleManager::killMonsterCountInTime, 1);
    EXPECT_EQ(BattleManager::headshotCount, 0);
    EXPECT_EQ(BattleManager::kickshotCount, 0);
}

}  // namespace
}  // namespace flow_test
