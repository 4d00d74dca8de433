// Walking, reach, attacks and freezes of a monster, on the manual clock.
#include <cmath>

#include "engine/core/Mathf.h"
#include "tests/game/units/MonsterFixture.h"

namespace {

using game::Monster;
using monster_test::MonsterTest;
using Area = game::GameUnit::eDamageArea;

// Height is left out because the origins differ: a monster on the ground sits near y 0, while a
// test below places the player at y 1.
float HorizontalDistance(const engine::Transform* a, const engine::Transform* b) {
    glm::vec3 d = a->position() - b->position();
    d.y = 0.0f;
    return glm::length(d);
}

// Unsigned angle in degrees between the monster's forward and the level direction to the player,
// so a turn to either side counts alike.
float AngleToPlayer(Monster* m, engine::Transform* player) {
    glm::vec3 to = player->position() - m->transform()->position();
    to.y = 0.0f;
    return engine::Mathf::Angle(m->transform()->forward(), to);
}

TEST_F(MonsterTest, RespawnSnapsToTheGroundAndArmsTheMonster) {
    // A ledge on the level layer that is not named "ground" does not count.
    engine::GameObject* ledge = engine::GameObject::Create("ledge");
    // The layer makes the ledge a candidate, so its name has to rule it out. Its top is at 3 + 0.5
    // = 3.5, right under the spawn point at y 7; the expected 0.5 shows that the search went past
    // it.
    ledge->layer = engine::LayerMask::NameToLayer("Level");
    ledge->transform()->SetPosition({10.0f, 3.0f, 10.0f});
    ledge->AddComponent<engine::BoxCollider>()->size = {2.0f, 1.0f, 2.0f};
    Step();

    Monster* m = Build();
    Spawn(m, "spiderNear", {10.0f, 7.0f, 10.0f}, 42);
    const glm::vec3 at = m->transform()->position();
    EXPECT_NEAR(at.y, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(at.x, 10.0f);
    EXPECT_EQ(log->respawn, 1);
    EXPECT_TRUE(Trigger(m, "Reset"));
    EXPECT_TRUE(m->isAttackDelay);
    for (game::DamageObject* d : m->damageObjectArr) EXPECT_EQ(d->unitID, 42);
    EXPECT_EQ(m->damageObjectArr.size(), 2u);
    EXPECT_EQ(m->GetName(), "spiderNear");
    EXPECT_EQ(m->GetPrefabName(), "Mon_SpiderNear");
    // Turned toward the player, level.
    EXPECT_LT(AngleToPlayer(m, player->transform()), 0.5f);
    EXPECT_NEAR(m->transform()->forward().y, 0.0f, 1e-4f);

    // Without ground below, the given position stays.
    Monster* off = Build();
    Spawn(off, "spiderNear", {500.0f, 7.0f, 0.0f});
    EXPECT_FLOAT_EQ(off->transform()->position().y, 7.0f);
}

TEST_F(MonsterTest, WalksUpToThePlayerOnTheGroundAndStopsInReach) {
    Monster* m = Build();
    Spawn(m, "Wolf", {0.0f, 0.0f, 12.0f});
    EXPECT_TRUE(m->IsSpawning());
    RunFor(0.4);
    EXPECT_NEAR(HorizontalDistance(m->transform(), player->transform()), 12.0f, 0.05f);  // rising, "Move" 0
    RunFor(3.0);
    EXPECT_FALSE(m->IsSpawning());
    EXPECT_LT(m->distanceFromTarget, m->attackDistance);
    EXPECT_TRUE(m->nowAttack);
    EXPECT_NEAR(m->transform()->position().y, 0.0f, 0.1f);  // fell onto the ground and stays there
}

TEST_F(MonsterTest, NeverAttacksBeforeTheDelayAfterARespawn) {
    Monster* m = Build();
    m->attackDelay = 1.5f;
    Spawn(m, "spiderNear", {0.0f, 0.0f, 1.2f});  // in reach at once
    // Both the trigger and the state are watched, since the animator may consume the trigger in
    // the frame that raised it.
    const double attackedAt = SecondsUntil([&] { return Trigger(m, "ReqAttack") || State(m) == "Attack"; }, 3.0);
    ASSERT_GE(attackedAt, 0.0);
    EXPECT_GE(attackedAt, 1.5 - 1e-6);
    EXPECT_LT(attackedAt, 1.6);
    EXPECT_TRUE(m->isAttackDelay);  // the attack itself starts the next wait
}

TEST_F(MonsterTest, AThrowerTurnsUntilItFacesThePlayerWithinTwentyDegrees) {
    Monster* m = Build(Monster::AttackType::Throw);
    m->attackDelay = 0.2f;
    Spawn(m, "Spear_Soldier", {0.0f, 0.0f, 12.0f});
    // Set after the spawn, because the respawn turns the monster toward the player.
    m->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 60.0f, 0.0f));  // 120 degrees away
    RunFor(0.6);                                                                // spawned and the first delay is over
    ASSERT_FALSE(m->isAttackDelay);
    const float before = AngleToPlayer(m, player->transform());
    // Makes sure there is still turning to do; already inside 20 degrees, the test would prove
    // nothing.
    ASSERT_GT(before, 20.0f);

    ASSERT_TRUE(RunUntil([&] { return Trigger(m, "ReqAttack"); }, 5.0));
    const float atAttack = AngleToPlayer(m, player->transform());
    EXPECT_LT(atAttack, before);
    EXPECT_LE(atAttack, 20.0f);
    EXPECT_GT(atAttack, 5.0f);  // attacked as soon as it came within the limit, not once square on
}

TEST_F(MonsterTest, AMeleeMonsterFacingAwayStillAttacks) {
    Monster* m = Build(Monster::AttackType::Close);
    m->attackDelay = 0.2f;
    Spawn(m, "spiderNear", {0.0f, 0.0f, 1.2f});
    RunFor(0.55);
    // 90 degrees off would hold a thrower back until it had turned, but a Close monster has no
    // such limit.
    m->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(RunUntil([&] { return State(m) == "Attack"; }, 0.5));
}

TEST_F(MonsterTest, AStrikeAfterThePlayerLeftReachMissesButStillCounts) {
    Monster* m = Build();
    m->attackDelay = 0.2f;
    Spawn(m, "Wolf", {0.0f, 0.0f, 1.3f});
    int told = 0;
    m->onAttackSuccess.Add([&] { ++told; });
    // The strike comes from a later frame of the attack clip, which leaves time to move the player
    // between the start and the blow.
    ASSERT_TRUE(RunUntil([&] { return State(m) == "Attack"; }, 2.0));
    player->transform()->SetPosition({0.0f, 1.0f, -10.0f});  // steps away before the strike frame
    RunFor(0.7);
    EXPECT_TRUE(bm->playerHits.empty());
    // Reach decides about the damage alone: the success listeners and the attack message still go
    // out once.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(log->attack, 1);
    EXPECT_EQ(player->health(), 1000);
}

TEST_F(MonsterTest, AStrikeInReachHurtsThePlayer) {
    Monster* m = Build();
    m->attackDelay = 0.2f;
    Spawn(m, "Wolf", {0.0f, 0.0f, 1.3f}, 9);
    ASSERT_TRUE(RunUntil([&] { return !bm->playerHits.empty(); }, 2.0));
    // The hit carries the attacker's unit id, 9, and -1 for the player; its 8 points leave 1000 -
    // 8 = 992.
    EXPECT_EQ(bm->playerHits[0].atk, 9);
    EXPECT_EQ(bm->playerHits[0].target, -1);
    EXPECT_EQ(bm->playerHits[0].damage, 8);
    EXPECT_EQ(player->health(), 992);
    EXPECT_EQ(log->attack, 1);
    // A wolf's bite pushes the player half a metre away from it.
    ASSERT_EQ(player->thrusts.size(), 1u);
    EXPECT_FLOAT_EQ(player->thrusts[0].distance, 0.5f);
    EXPECT_EQ(player->thrusts[0].from, m->transform()->position());
}

TEST_F(MonsterTest, AFrozenAttackerAsksToMoveOnceAndWaitsForTheFreezeToEnd) {
    Monster* m = Build();
    m->attackDelay = 0.1f;
    Spawn(m, "Wolf", {0.0f, 0.0f, 1.3f});
    // In reach with the delay over, an attack is the next thing due, so the hit lands when the
    // freeze has something to hold back.
    ASSERT_TRUE(RunUntil([&] { return m->nowAttack && !m->isAttackDelay; }, 2.0));
    m->SetRemoteDamage("AR_A01", 5, Area::BODY);
    ASSERT_TRUE(m->onFreeze);
    ClearTriggers(m);
    int moves = 0, attacks = 0;
    for (int i = 0; i < 15; ++i) {  // 0.25 s: still frozen
        Step();
        moves += Trigger(m, "ReqMove");
        attacks += Trigger(m, "ReqAttack");
        // Cleared by hand after each frame, so a request left standing is not counted again and
        // the count is the number of requests made.
        Anim(m)->ResetTrigger("ReqMove");
    }
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(attacks, 0);
    EXPECT_TRUE(m->onFreeze);
    ASSERT_TRUE(RunUntil([&] { return !m->onFreeze; }, 0.1));
    EXPECT_TRUE(RunUntil([&] { return Trigger(m, "ReqAttack") || State(m) == "Attack"; }, 0.5));
}

TEST_F(MonsterTest, EveryHitRestartsTheFreeze) {
    Monster* m = Build();
    Spawn(m, "Wolf", {0.0f, 0.0f, 8.0f});
    m->SetRemoteDamage("AR_A01", 1, Area::BODY);
    RunFor(0.2);
    m->SetRemoteDamage("AR_A01", 1, Area::BODY);
    RunFor(0.2);
    EXPECT_TRUE(m->onFreeze);  // 0.4 s after the first hit
    // 0.35 s after the second hit the freeze is over, so a freeze counted from the first hit would
    // have ended before the check at 0.4 s.
    RunFor(0.15);
    EXPECT_FALSE(m->onFreeze);
}

TEST_F(MonsterTest, StageEndStopsAtOnceAndTheStopEventDisablesTheMonster) {
    Monster* m = Build();
    Spawn(m, "Wolf", {0.0f, 0.0f, 8.0f});
    m->StopLvImmediately();
    Step(1.0 / 60.0, 2);  // the respawn's "Reset" goes first
    EXPECT_EQ(State(m), "StopLv02");
    EXPECT_TRUE(m->IsSpawning());  // aim assist skips it

    // The message is sent by name, as an animation event would be; after it the disabled monster
    // must hold its exact position.
    m->gameObject()->SendMessage("StopPlay");
    EXPECT_TRUE(Trigger(m, "ReqStop"));
    EXPECT_FALSE(m->enabled());
    const glm::vec3 at = m->transform()->position();
    RunFor(0.5);
    EXPECT_EQ(m->transform()->position(), at);
}

TEST_F(MonsterTest, ADeadZoneTakesTheMonsterBackWithoutADeath) {
    Monster* m = Build();
    Spawn(m, "Wolf", {0.0f, 0.0f, 8.0f});
    int finished = 0, dead = 0;
    m->onDeadFinished.Add([&](Monster*) { ++finished; });
    m->onDead.Add([&](Monster*) { ++dead; });
    engine::GameObject* zone = engine::GameObject::Create("DeadZone");
    zone->tag = "DeadZone";
    // The handler is called directly, without physics; the tag marks the zone. The monster leaves
    // through onDeadFinished while onDead stays silent and isDead stays false.
    m->OnTriggerEnter(*zone->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(dead, 0);
    EXPECT_FALSE(m->isDead());
}

TEST_F(MonsterTest, TheHeadTurnsTwiceTheAngleToTheCameraWithinSixtyDegrees) {
    Monster* m = Build();
    Spawn(m, "Wolf", {0.0f, 0.0f, 30.0f});
    m->SetEnabled(false);  // the turn is read alone, without walking
    m->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));  // facing +z
    engine::Transform* camera = engine::GameObject::Create("Camera")->transform();
    m->lookAt = camera;
    // The angle is doubled and then limited to 60 either way: 10 gives 20, 45 gives 90 and so 60,
    // and -120 gives -240 and so -60, keeping its sign rather than wrapping round.
    const struct {
        float degrees, directionX;
    } cases[] = {{0.0f, 0.0f}, {10.0f, 20.0f}, {-20.0f, -40.0f}, {45.0f, 60.0f}, {-120.0f, -60.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const glm::vec3 at =
            m->transform()->position() + engine::Quaternion::Euler(0.0f, c.degrees, 0.0f) * glm::vec3(0.0f, 0.0f, 5.0f);
        // Level with the monster and 5 m away, so that the horizontal angle alone changes.
        camera->SetPosition({at.x, m->transform()->position().y, at.z});
        // Called by hand because a disabled component gets no updates from the frame loop.
        m->Update();
        EXPECT_NEAR(Anim(m)->GetFloat("DirectionX"), c.directionX, 1e-3f);
    }
}

TEST_F(MonsterTest, TheAttackIndicatorsEndAttacksAtOnce) {
    Monster* m = Build();
    // No frame runs after the spawn and the 5 s delay is still pending, so ReqAttack can only come
    // from the message.
    m->attackDelay = 5.0f;
    Spawn(m, "Wolf", {0.0f, 0.0f, 1.3f});
    ClearTriggers(m);
    m->gameObject()->SendMessage("OnAttackIndicatorFinished");
    EXPECT_TRUE(Trigger(m, "ReqAttack"));  // the attack delay does not hold it back
}

}  // namespace
