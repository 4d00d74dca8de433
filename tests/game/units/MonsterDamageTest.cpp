// What hits, the shield and death do to a monster.
#include "tests/game/units/MonsterFixture.h"

namespace {

using game::Monster;
using monster_test::MonsterTest;
using Area = game::GameUnit::eDamageArea;

TEST_F(MonsterTest, HitReactionsDependOnWhatHit) {
    struct Case {
        const char* name;
        void (*hit)(Monster*);
        bool reqHit, shortGroggy, frozen;
    };
    // A shotgun or a monster's blast staggers instead of playing the hit reaction, and a kick does
    // both. SetRangeDamage, called directly, gives the reaction without the freeze.
    const Case cases[] = {
        {"rifle", [](Monster* m) { m->SetRemoteDamage("AR_A01", 10, Area::BODY); }, true, false, true},
        {"shotgun", [](Monster* m) { m->SetRemoteDamage("SG_A01", 10, Area::BODY); }, false, true, true},
        {"monster blast", [](Monster* m) { m->SetRemoteRangeDamage("ExplosiveMonster", 10, Area::BODY); }, false, true,
         true},
        {"rocket", [](Monster* m) { m->SetRemoteRangeDamage("Rocket", 10, Area::BODY); }, true, false, true},
        {"kick", [](Monster* m) { m->SetKickedState(false); }, true, true, true},
        {"range without damage", [](Monster* m) { m->SetRangeDamage("AR_A01", 10, Area::BODY, 2.0f); }, true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monster* m = Build();
        Spawn(m, "Wolf", {0.0f, 0.0f, 8.0f});
        // A Wolf spawns with an empty shield, which already raises ReqHitGroggy, so the triggers
        // are cleared to leave just those the hit sets. No frame runs before the checks, so the
        // animator cannot consume them.
        ClearTriggers(m);
        const int before = log->damage;
        c.hit(m);
        EXPECT_EQ(Trigger(m, "ReqHit"), c.reqHit);
        EXPECT_EQ(Trigger(m, "ReqShortGroggy"), c.shortGroggy);
        EXPECT_EQ(m->onFreeze, c.frozen);
        EXPECT_EQ(log->damage, before + 1);
        EXPECT_FALSE(Trigger(m, "ReqHitGroggy"));
    }
}

TEST_F(MonsterTest, TheShieldTakesWholeHitsBreaksIntoAGroggyAndRecharges) {
    Monster* m = Build();
    Spawn(m, "Soldier", {0.0f, 0.0f, 8.0f});  // 100 hit points, shield 30, back after 5 s
    ASSERT_EQ(m->shieldHealth(), 30);
    ClearTriggers(m);

    m->SetRemoteDamage("AR_A01", 15, Area::HEAD);
    EXPECT_EQ(m->shieldHealth(), 15);
    EXPECT_EQ(m->health(), 100);
    EXPECT_TRUE(Trigger(m, "ReqHit"));
    // Lets the freeze of the first hit run out; otherwise the check after the break could not tell
    // an old freeze from a new one.
    RunFor(0.4);
    ASSERT_FALSE(m->onFreeze);
    ClearTriggers(m);

    // Breaking the shield staggers without the hit reaction or a freeze; the excess is lost.
    const int flashes = log->damage;
    m->SetRemoteDamage("AR_A01", 40, Area::BODY);
    EXPECT_EQ(m->shieldHealth(), 0);
    EXPECT_EQ(m->health(), 100);
    EXPECT_TRUE(Trigger(m, "ReqHitGroggy"));
    EXPECT_FALSE(Trigger(m, "ReqHit"));
    EXPECT_FALSE(m->onFreeze);
    EXPECT_EQ(log->damage, flashes);

    m->SetRemoteDamage("AR_A01", 20, Area::BODY);  // now the hit points pay
    EXPECT_EQ(m->health(), 80);

    // The recharge counts from the break, and no frame has run since, so 4.9 s ends just before
    // the 5 s are up. The shield then returns in two steps: the animator enters ShieldUp first,
    // and the points arrive later in that clip.
    RunFor(4.9);
    EXPECT_FALSE(Trigger(m, "ReqShieldUp"));
    EXPECT_EQ(m->shieldHealth(), 0);
    ASSERT_TRUE(RunUntil([&] { return State(m) == "ShieldUp"; }, 0.3));
    ASSERT_TRUE(RunUntil([&] { return m->shieldHealth() == 30; }, 0.6));  // the clip's ShieldUp frame
    EXPECT_EQ(m->shieldMaxHealth(), 30);
}

TEST_F(MonsterTest, WithoutShieldUseThereIsNoShieldAndNoGroggy) {
    Monster* m = Build();
    // Set before the spawn because the respawn is what fills the shield; the same Soldier
    // otherwise starts with 30.
    m->useShield = false;
    Spawn(m, "Soldier", {0.0f, 0.0f, 8.0f});
    EXPECT_EQ(m->shieldHealth(), 0);
    EXPECT_FALSE(Trigger(m, "ReqHitGroggy"));
    m->SetRemoteDamage("AR_A01", 30, Area::BODY);
    EXPECT_EQ(m->health(), 70);
    EXPECT_FALSE(Trigger(m, "ReqHitGroggy"));

    // A shield-using monster respawned with an empty shield is told so at once.
    Monster* bare = Build();
    Spawn(bare, "Wolf", {3.0f, 0.0f, 8.0f});
    EXPECT_TRUE(Trigger(bare, "ReqHitGroggy"));
}

TEST_F(MonsterTest, AKickPushesBackByWeightAndABreakingKickSlowsTime) {
    Monster* m = Build();
    m->weight = 2.0f;
    Spawn(m, "Soldier", {0.0f, 0.0f, 6.0f});
    RunFor(0.6);
    const float z = m->transform()->position().z;
    m->SetKickedState(true);
    EXPECT_TRUE(slow->enabled());
    // A breaking kick brings slow motion in place of the short stagger that SetKickedState(false)
    // causes.
    EXPECT_FALSE(Trigger(m, "ReqShortGroggy"));
    RunFor(0.3);
    // The player stands on the lower z side, so the push shows as growing z: weight 2 gives about
    // 2 m within 0.3 s.
    EXPECT_NEAR(m->transform()->position().z - z, 2.0f, 0.4f);
    EXPECT_TRUE(m->characterController->enabled());  // alive: it walks on
}

// The killing hits come through the battle manager, which books each kill once.
TEST_F(MonsterTest, TheThreeDeathKindsPushTheBodyBackAndHandItToThePool) {
    struct Case {
        const char* name;
        bool explosion;
        Area area;
        float weight;
        float stateDie;
        bool headshot;
    };
    // The weight doubles as the expected push in metres. StateDie is 0 for the head shot, 1 for
    // the body shot and 2 for the explosion; the explosion decides StateDie even on the head, yet
    // that kill still counts as a headshot.
    const Case cases[] = {
        {"head shot", false, Area::HEAD, 3.0f, 0.0f, true},
        {"body shot", false, Area::BODY, 1.0f, 1.0f, false},
        {"explosion on the head", true, Area::HEAD, 2.0f, 2.0f, true},
    };
    int x = 0, kills = 0, headshots = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monster* m = Build();
        m->weight = c.weight;
        Spawn(m, "Wolf", {float(x), 0.0f, 6.0f}, 10 + x);  // each its own unit id, as the spawner gives
        x += 4;
        RunFor(0.6);
        int dead = 0, finished = 0;
        m->onDead.Add([&](Monster* who) { dead += who == m; });
        m->onDeadFinished.Add([&](Monster* who) { finished += who == m; });
        const glm::vec3 at = m->transform()->position();
        glm::vec3 away = at - player->transform()->position();
        away.y = 0.0f;
        away = glm::normalize(away);

        Shoot(m, 1000, c.area, c.explosion, c.explosion ? "Rocket" : "AR_A01");
        EXPECT_TRUE(m->isDead());
        // The totals run on through the three cases, so the expected values grow with them: 1, 2,
        // 3 kills and 1, 1, 2 headshots.
        EXPECT_EQ(game::BattleManager::killMonsterCount, ++kills);
        EXPECT_EQ(game::BattleManager::headshotCount, headshots += c.headshot);
        EXPECT_EQ(game::BattleManager::kickshotCount, 0);
        EXPECT_FLOAT_EQ(Anim(m)->GetFloat("StateDie"), c.stateDie);
        EXPECT_TRUE(Trigger(m, "ReqDie"));
        ASSERT_EQ(log->dead.size(), 1u);
        EXPECT_EQ(log->dead[0], c.headshot);
        EXPECT_EQ(dead, 1);
        EXPECT_TRUE(m->onDead.Empty());
        // The controller is exempt at this point, since it is expected to be off only after the
        // push.
        for (engine::Collider* col : m->colliders)
            if (col != m->characterController) {
                EXPECT_FALSE(col->enabled());
            }

        // Hits on the corpse change nothing, nor count again.
        m->SetRemoteDamage("AR_A01", 10, Area::BODY);
        // The hit before this went straight to the monster; this one goes through the battle
        // manager, which must not book the same death twice.
        Shoot(m, 10, Area::HEAD);
        EXPECT_EQ(log->dead.size(), 1u);
        EXPECT_EQ(game::BattleManager::killMonsterCount, kills);
        EXPECT_EQ(game::BattleManager::headshotCount, headshots);

        RunFor(0.3);
        glm::vec3 moved = m->transform()->position() - at;
        moved.y = 0.0f;
        // The projection on the line away from the player gives the push length; for weight 3 the
        // accepted range is 2.45 to 3.55 m.
        EXPECT_NEAR(glm::dot(moved, away), c.weight, 0.15f * c.weight + 0.1f);
        EXPECT_FALSE(m->characterController->enabled());  // the corpse lies still
        EXPECT_EQ(finished, 0);

        ASSERT_TRUE(RunUntil([&] { return !m->gameObject()->activeSelf(); }, 1.0));  // Hide at the clip's end
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(m->onDeadFinished.Empty());
    }
}

TEST_F(MonsterTest, KillMeEmptiesTheShieldAndDiesAnOrdinaryDeath) {
    Monster* m = Build();
    Spawn(m, "Soldier", {0.0f, 0.0f, 8.0f});
    // Dies at once despite the 30 shield points, where an ordinary first hit would be absorbed
    // whole.
    m->KillMe();
    EXPECT_TRUE(m->isDead());
    EXPECT_EQ(m->shieldHealth(), 0);
    EXPECT_FLOAT_EQ(Anim(m)->GetFloat("StateDie"), 1.0f);
    ASSERT_EQ(log->dead.size(), 1u);
    EXPECT_FALSE(log->dead[0]);
}

TEST_F(MonsterTest, DeathStopsTheFreezeAndTheShieldRecharge) {
    Monster* m = Build();
    Spawn(m, "Soldier", {0.0f, 0.0f, 8.0f});
    m->SetRemoteDamage("AR_A01", 60, Area::BODY);  // shield gone, recharge running
    m->SetRemoteDamage("AR_A01", 5, Area::BODY);   // frozen
    // With the animator running, the clip's end would deactivate the body, and the wait would no
    // longer show whether death itself stopped the recharge.
    Anim(m)->SetEnabled(false);                    // no death animation: the body stays out
    m->SetRemoteDamage("AR_A01", 500, Area::BODY);
    ClearTriggers(m);
    // 6 s outlasts the 5 s recharge, so a timer still running would have raised ReqShieldUp by
    // now.
    RunFor(6.0);
    EXPECT_FALSE(Trigger(m, "ReqShieldUp"));
    EXPECT_EQ(m->shieldHealth(), 0);
}

TEST_F(MonsterTest, HittingHidesTheAttackIndicator) {
    Monster* m = Build();
    m->attackIndicator = engine::GameObject::Create("indicator", m->transform());
    Spawn(m, "Wolf", {0.0f, 0.0f, 8.0f});
    m->SetRemoteDamage("AR_A01", 1, Area::BODY);
    EXPECT_FALSE(m->attackIndicator->activeSelf());
}

}  // namespace
