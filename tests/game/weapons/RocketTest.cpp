#include <gtest/gtest.h>

#include "content/templates/WorldEffectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/common/WorldEffects.h"
#include "game/weapons/RocketMissile.h"
#include "game/weapons/WeaponEventNode.h"
#include "game/weapons/WorldRaycastRocket.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace weapon_test {
namespace {

using Slot = game::CharacterWeapon::eWeaponSlot;

// The weapon test's arena with the view on the player (who fires and owns the rockets), the
// world effects and the launcher.
class RocketTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        content::RegisterWorldEffectTemplates();
        game::WorldEffects::instance()->Init();
        camera->transform()->SetParent(player->transform());
        Equip("AR_A01");
        launcher = game::WorldRaycastRocket::instance();
        muzzle = weapon->GetComponent<game::WeaponEventNode>()->muzzleNode.Get();
    }

    game::RocketMissile* Launch(bool sendDamage = true) {
        return launcher->FireRocket(player, "AC_001", {0, 0, 1}, {0, 0, 1}, sendDamage);
    }
    // A monster of `code` standing still at `at` with 1000 hit points and no shield.
    game::Monster* StandingMonster(const char* code, glm::vec3 at, int id) {
        game::Monster* m = FieldMonster(code, at, id);
        m->moveSpeed = 0.0f;
        m->SetupHealth(1000);
        m->SetupShield(0);
        return m;
    }
    // The explosion shown last.
    engine::GameObject* Explosion() {
        game::GameObjectPool& pool = game::WorldEffects::instance()->effectPoolDic["explosion"];
        return pool.List[size_t(pool.Index - 1)].Get();
    }
    static int Lost(const game::Monster* m) { return 1000 - m->health(); }

    game::WorldRaycastRocket* launcher = nullptr;
    engine::Transform* muzzle = nullptr;
};

TEST_F(RocketTest, FliesAtItsSpeedSinksFrameByFrameAndBurstsHarmlesslyAtTheEndOfItsLife) {
    struct Case {
        double dt;
        int frames;  // one second
        float drop;
    };
    engine::GameObject::Find("ground")->SetActive(false);
    for (const Case c : {Case{1.0 / 60.0, 60, 2.95f}, Case{1.0 / 30.0, 30, 1.45f}}) {
        // Beside the end of the flight, within the blast radius but off the rocket's line.
        game::Monster* bystander = StandingMonster("Soldier", muzzle->position() + glm::vec3(3.0f, -1.0f, 51.0f), 21);
        const int hitsBefore = int(battle->hits.size());
        const glm::vec3 from = muzzle->position();
        game::RocketMissile* rocket = Launch();
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->transform()->position(), from);
        Step(c.dt, c.frames);
        const glm::vec3 at = rocket->transform()->position();
        EXPECT_NEAR(at.z - from.z, 51.0f, 0.01f) << c.frames;  // 50 from the launch, 1 from the view
        EXPECT_NEAR(from.y - at.y, c.drop, 0.01f) << c.frames;
        EXPECT_NEAR(at.x, from.x, 1e-4f);

        Step(c.dt, 2);
        EXPECT_FALSE(rocket->isEnable);
        EXPECT_FALSE(rocket->rocketObject->activeSelf());
        EXPECT_TRUE(rocket->gameObject()->activeSelf());  // waits in the pool until reused
        const glm::vec3 burst = rocket->transform()->position();
        // The burst shows at chest height whatever the rocket's height, and hurts nobody.
        EXPECT_TRUE(Explosion()->activeSelf());
        EXPECT_FLOAT_EQ(Explosion()->transform()->position().y, 1.8f);
        EXPECT_FLOAT_EQ(Explosion()->transform()->position().z, burst.z);
        EXPECT_EQ(int(battle->hits.size()), hitsBefore);
        EXPECT_EQ(Lost(bystander), 0);
        bystander->gameObject()->SetActive(false);
    }
}

TEST_F(RocketTest, ExplodesOnTheFirstContactAndHurtsEveryUnitInRangeOnceWithFallOff) {
    game::Monster* struck = StandingMonster("Soldier", {0.0f, 0.0f, 12.0f}, 31);
    game::Monster* beside = StandingMonster("Soldier", {3.0f, 0.0f, 13.0f}, 32);
    game::Monster* behind = StandingMonster("Soldier", {0.0f, 0.0f, 17.0f}, 33);
    game::Monster* far = StandingMonster("Soldier", {8.0f, 0.0f, 12.0f}, 34);
    engine::Physics::SyncTransforms();
    const int damage = game::UserInfo::instance().rocketDamage();
    const float radius = game::UserInfo::instance().rocketRange();

    game::RocketMissile* rocket = Launch();
    ASSERT_NE(rocket, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !rocket->isEnable; }, 1.0));
    const glm::vec3 blast = rocket->transform()->position();
    EXPECT_LT(blast.z, 12.0f);  // stopped by the first monster, not beyond it
    EXPECT_FALSE(rocket->rocketObject->activeSelf());
    EXPECT_TRUE(Explosion()->activeSelf());

    // Struck on a body part the monster takes the whole blast; struck on its mover it takes
    // the area's share like everyone else. Either way once.
    auto share = [&](const game::Monster* m) {
        const float d = glm::length(m->transform()->position() - blast);
        return d >= radius ? 0 : int(float(damage) * (radius - d) / radius);
    };
    EXPECT_TRUE(Lost(struck) == damage || Lost(struck) == share(struck)) << Lost(struck);
    EXPECT_GT(Lost(struck), 0);
    EXPECT_EQ(Lost(beside), share(beside));
    EXPECT_EQ(Lost(behind), share(behind));
    EXPECT_GT(Lost(beside), 0);
    EXPECT_GT(Lost(behind), 0);
    EXPECT_LT(Lost(behind), Lost(beside));  // farther, less
    EXPECT_EQ(Lost(far), 0);

    // Later contacts of the spent rocket hurt nobody again.
    RunFor(0.5);
    EXPECT_EQ(Lost(beside), share(beside));
    EXPECT_EQ(Lost(behind), share(behind));
}

TEST_F(RocketTest, TheOwnersCollidersNeverSetItOffAndADamagelessRocketOnlyBursts) {
    // Launched upwards from inside the player's own box, it flies on.
    game::RocketMissile* rocket = launcher->FireRocket(player, "AC_001", {0, 1, 0}, {0, 0, 0}, true);
    rocket->transform()->SetPosition(player->transform()->position());
    Step(1.0 / 60.0, 3);
    EXPECT_TRUE(rocket->isEnable);

    game::Monster* target = StandingMonster("Soldier", {0.0f, 0.0f, 10.0f}, 41);
    engine::Physics::SyncTransforms();
    game::RocketMissile* harmless = Launch(false);
    ASSERT_TRUE(RunUntil([&] { return !harmless->isEnable; }, 1.0));
    const float burst = harmless->transform()->position().z;
    EXPECT_LT(burst, 10.0f);
    EXPECT_EQ(Lost(target), 0);

    // The spent rocket waits where it burst; the next one passes it and reaches the monster.
    target->transform()->SetPosition({0.0f, 0.0f, 14.0f});
    engine::Physics::SyncTransforms();
    game::RocketMissile* next = Launch(false);
    ASSERT_TRUE(RunUntil([&] { return !next->isEnable; }, 1.0));
    EXPECT_GT(next->transform()->position().z, burst + 2.0f);
}

TEST_F(RocketTest, ASixthRocketInFlightTakesOverTheOldest) {
    engine::GameObject::Find("ground")->SetActive(false);
    std::vector<game::RocketMissile*> rockets;
    for (int i = 0; i < game::WorldRaycastRocket::POOL_COUNT + 1; ++i) rockets.push_back(Launch());
    EXPECT_EQ(rockets.back(), rockets.front());
    for (int i = 1; i < game::WorldRaycastRocket::POOL_COUNT; ++i) EXPECT_NE(rockets[size_t(i)], rockets[0]);
    EXPECT_EQ(rockets.front()->elapsedTime, 0.0f);
}

TEST_F(RocketTest, TheRocketSkillFiresOneRocketFromTheMuzzleAndHandsTheMainWeaponBack) {
    ASSERT_TRUE(weapon->CanChangeWeapon(Slot::SkillWeapon));
    weapon->ChangeWeapon(Slot::SkillWeapon);
    game::RocketMissile* flying = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (auto& slot : launcher->rocketPool.List)
                if (auto* r = slot->GetComponent<game::RocketMissile>(); r->isEnable) flying = r;
            return flying != nullptr;
        },
        2.0));
    EXPECT_EQ(weapon->currentSlot, Slot::SkillWeapon);
    EXPECT_EQ(flying->weaponCode, "AC_001");
    EXPECT_EQ(flying->owner.Get(), player);
    // Along the camera's view, from the muzzle (one frame of flight away at most).
    EXPECT_LT(glm::length(flying->transform()->position() - muzzle->position()), 1.0f);
    EXPECT_NEAR(glm::normalize(flying->direction).z, 1.0f, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return weapon->currentSlot == Slot::MainWeapon && !weapon->SwitchInRunning(); }, 2.0));
    EXPECT_EQ(weapon->GetCurrentWeapon()->weaponCode, "AR_A01");
    int inFlight = 0;
    for (auto& slot : launcher->rocketPool.List) inFlight += slot->GetComponent<game::RocketMissile>()->elapsedTime > 0;
    EXPECT_EQ(inFlight, 1);
}

}  // namespace
}  // namespace weapon_test
