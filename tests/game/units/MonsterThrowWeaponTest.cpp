// Projectiles thrown by monsters: flight, hits on the player, being shot down, expiry.
#include "game/units/ThrowWeaponPool.h"
#include "tests/game/units/MonsterFixture.h"

namespace {

using game::Monster;
using game::MonsterThrowWeapon;
using monster_test::MonsterTest;

// Each test begins with Thrown() and then follows that one projectile to its end. The counter told
// records how often the thrower hears of a successful attack, and Pooled() how many spears lie
// ready for reuse, so a hit, a miss and a double return can be told apart.
class ThrowTest : public MonsterTest {
protected:
    // A thrower in reach that has just thrown: the projectile in flight.
    MonsterThrowWeapon* Thrown(Monster*& thrower) {
        thrower = Build(Monster::AttackType::Throw);
        thrower->attackDelay = 0.2f;
        Spawn(thrower, "Spear_Soldier", {0.0f, 0.0f, 14.0f}, 5);
        thrower->onAttackSuccess.Add([this] { ++told; });
        // Gives up with null after 3 s without a throw, so callers must assert the result before
        // they use it.
        if (!RunUntil([&] { return log->attack > 0; }, 3.0)) return nullptr;
        // Projectiles hang under the pool's own transform, in use or not; the first active child
        // is taken as the one in flight.
        for (engine::Transform* c : game::ThrowWeaponPool::instance()->transform()->children())
            if (c->gameObject()->activeSelf()) return c->gameObject()->GetComponent<MonsterThrowWeapon>();
        return nullptr;
    }
    size_t Pooled() { return game::ThrowWeaponPool::instance()->throwWeaponDic["Spear"].size(); }
    int told = 0;
};

TEST_F(ThrowTest, AThrownSpearFliesAtThePlayerHurtsAndPushesIt) {
    Monster* m = nullptr;
    MonsterThrowWeapon* tw = Thrown(m);
    ASSERT_NE(tw, nullptr);
    EXPECT_EQ(tw->damage, 7);  // the spear soldier's attack_damage
    // The thrower stands at z = 14, so a spear flying at the player travels along negative z.
    const float dz = tw->dir.z;
    EXPECT_LT(dz, -0.9f);  // toward the player
    ASSERT_TRUE(RunUntil([&] { return !bm->playerHits.empty(); }, 2.0));
    EXPECT_EQ(bm->playerHits[0].atk, MonsterThrowWeapon::UNIT_ID);
    EXPECT_EQ(bm->playerHits[0].target, -1);
    EXPECT_EQ(bm->playerHits[0].damage, 7);
    ASSERT_EQ(player->thrusts.size(), 1u);
    EXPECT_FLOAT_EQ(player->thrusts[0].distance, 0.1f);
    // The thrower is told when the spear lands, not when it leaves the hand: the tests without a
    // hit expect 0 here.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(tw->gameObject()->activeSelf());
    EXPECT_EQ(Pooled(), 1u);
}

TEST_F(ThrowTest, ASpearShotDownShattersScoresFiveAndCannotHitAnyMore) {
    Monster* m = nullptr;
    MonsterThrowWeapon* tw = Thrown(m);
    ASSERT_NE(tw, nullptr);
    // This must come after the throw. A second spear would change the hits and the pool size
    // counted below.
    m->SetEnabled(false);  // no more throws
    glm::vec3 point = tw->transform()->position();
    tw->gameObject()->SendMessage("OnRayHit", point);
    EXPECT_FALSE(tw->gameObject()->activeSelf());
    ASSERT_EQ(bm->scores.size(), 1u);
    EXPECT_EQ(bm->scores[0], 5);
    EXPECT_EQ(Pooled(), 1u);

    tw->OnTriggerEnter(*player->GetComponent<engine::BoxCollider>());  // inactive: nothing
    // Long enough to outlast the life time, which ends between 4.8 and 5.1 s in the test of a
    // miss.
    RunFor(6.0);
    EXPECT_TRUE(bm->playerHits.empty());
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Pooled(), 1u);  // the life time did not hand it back a second time
}

TEST_F(ThrowTest, AnUnbreakableSpearIgnoresGunfireAndTheLevel) {
    Monster* m = nullptr;
    MonsterThrowWeapon* tw = Thrown(m);
    ASSERT_NE(tw, nullptr);
    tw->canBreak = false;
    glm::vec3 point = tw->transform()->position();
    tw->gameObject()->SendMessage("OnRayHit", point);
    EXPECT_TRUE(tw->gameObject()->activeSelf());
    EXPECT_TRUE(bm->scores.empty());
    engine::GameObject* wall = engine::GameObject::Create("wall");
    wall->layer = engine::LayerMask::NameToLayer("Level");
    // The handler is called directly, so the wall's place does not matter, only its layer.
    tw->OnTriggerEnter(*wall->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(tw->gameObject()->activeSelf());
}

TEST_F(ThrowTest, ASpearThatMissesGoesBackAfterItsLifeTimeWithoutScoring) {
    Monster* m = nullptr;
    MonsterThrowWeapon* tw = Thrown(m);
    ASSERT_NE(tw, nullptr);
    // The spear is already on its way and keeps its line, so moving the player now makes it miss.
    player->transform()->SetPosition({30.0f, 1.0f, 0.0f});  // out of the line
    m->SetEnabled(false);                                   // no more throws
    // Together the two runs bracket the expiry: still flying after 4.8 s, gone by 5.1 s.
    RunFor(4.8);
    EXPECT_TRUE(tw->gameObject()->activeSelf());
    RunFor(0.3);
    EXPECT_FALSE(tw->gameObject()->activeSelf());
    EXPECT_EQ(Pooled(), 1u);
    EXPECT_TRUE(bm->scores.empty());
    EXPECT_EQ(told, 0);
}

TEST_F(ThrowTest, ASpearHittingTheLevelShatters) {
    Monster* m = nullptr;
    MonsterThrowWeapon* tw = Thrown(m);
    ASSERT_NE(tw, nullptr);
    engine::GameObject* wall = engine::GameObject::Create("wall");
    wall->layer = engine::LayerMask::NameToLayer("Level");
    // Two units further along the flight path. The box is 0.5 deep, so its near face is 1.75 units
    // from the spear, and here the physics step itself must report the contact.
    wall->transform()->SetPosition(tw->transform()->position() + glm::vec3(0.0f, 0.0f, -2.0f));
    wall->AddComponent<engine::BoxCollider>()->size = {4.0f, 4.0f, 0.5f};
    // The 1 s limit is far below the life time, so going inactive in time can only come from the
    // wall.
    ASSERT_TRUE(RunUntil([&] { return !tw->gameObject()->activeSelf(); }, 1.0));
    EXPECT_TRUE(bm->playerHits.empty());
    EXPECT_TRUE(bm->scores.empty());
    EXPECT_EQ(Pooled(), 1u);
}

}  // namespace
