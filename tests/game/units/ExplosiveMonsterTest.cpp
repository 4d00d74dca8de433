// Exploding monsters: the strike is a self-destructing blast, a killed one blows up too, and
// a blast sets off its neighbours.
#include "game/units/ExplosiveMonster.h"
#include "tests/game/units/MonsterFixture.h"

namespace {

using game::ExplosiveMonster;
using game::Monster;
using monster_test::MonsterTest;
using Area = game::GameUnit::eDamageArea;

class ExplosiveMonsterTest : public MonsterTest {
protected:
    ExplosiveMonster* Spider(glm::vec3 at, int id) {
        ExplosiveMonster* s = Build<ExplosiveMonster>();
        s->attackDelay = 0.2f;
        s->attackRadius = 3.0f;
        Spawn(s, "spiderBlow", at, id);
        logs.push_back(log);
        return s;
    }
    int BlastHitsOn(int id) const {
        int n = 0;
        for (const auto& h : bm->hits) n += h.target == id && h.weapon == "ExplosiveMonster";
        return n;
    }
    std::vector<monster_test::MessageLog*> logs;
};

TEST_F(ExplosiveMonsterTest, TheStrikeBlowsItselfUpAndHurtsThePlayerAfterTheDelay) {
    ExplosiveMonster* s = Spider({0.0f, 0.0f, 1.6f}, 3);
    // The extra trigger capsule is not one of the colliders death switches off.
    EXPECT_EQ(s->colliders.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return s->onExplosion; }, 3.0));
    EXPECT_TRUE(s->isDead());
    EXPECT_FLOAT_EQ(Anim(s)->GetFloat("StateDie"), 1.0f);
    ASSERT_EQ(logs[0]->dead.size(), 1u);
    EXPECT_FALSE(logs[0]->dead[0]);
    EXPECT_TRUE(bm->playerHits.empty());  // no melee damage besides the blast
    EXPECT_EQ(BlastHitsOn(-1), 0);

    RunFor(0.35);
    ASSERT_EQ(BlastHitsOn(-1), 1);
    EXPECT_EQ(bm->hits[0].atk, 3);
    EXPECT_EQ(bm->hits[0].damage, 25);
    // Handed on to the player scaled by the distance.
    ASSERT_EQ(bm->playerHits.size(), 1u);
    EXPECT_EQ(bm->playerHits[0].atk, 3);
    EXPECT_EQ(bm->playerHits[0].damage, int(25 * bm->hits[0].range));
    EXPECT_EQ(player->health(), 1000 - bm->playerHits[0].damage);
    EXPECT_EQ(BlastHitsOn(3), 0);                         // not itself
    EXPECT_EQ(game::BattleManager::killMonsterCount, 0);  // blowing itself up is no kill
}

TEST_F(ExplosiveMonsterTest, AKilledSpiderBlowsUpAndSetsOffItsNeighbour) {
    ExplosiveMonster* first = Spider({0.0f, 0.0f, 10.0f}, 1);
    ExplosiveMonster* second = Spider({2.0f, 0.0f, 10.0f}, 2);
    Monster* wolf = Build();
    Spawn(wolf, "Wolf", {-1.5f, 0.0f, 10.0f}, 3);
    RunFor(0.1);

    Shoot(first, 500, Area::HEAD);
    EXPECT_TRUE(first->onExplosion);
    EXPECT_EQ(game::BattleManager::killMonsterCount, 1);
    EXPECT_EQ(game::BattleManager::headshotCount, 1);
    EXPECT_FLOAT_EQ(Anim(first)->GetFloat("StateDie"), 0.0f);  // killed by a head shot
    ASSERT_EQ(logs[0]->dead.size(), 1u);
    EXPECT_TRUE(logs[0]->dead[0]);

    RunFor(0.25);
    EXPECT_FALSE(second->onExplosion);
    RunFor(0.1);
    EXPECT_TRUE(second->onExplosion);  // blew up instead of taking damage
    EXPECT_TRUE(second->isDead());
    EXPECT_FLOAT_EQ(Anim(second)->GetFloat("StateDie"), 1.0f);
    EXPECT_EQ(BlastHitsOn(2), 0);
    EXPECT_EQ(BlastHitsOn(3), 1);  // the wolf took the first blast
    EXPECT_EQ(BlastHitsOn(1), 0);

    RunFor(0.35);
    EXPECT_EQ(BlastHitsOn(1), 0);  // the spent first is not hit by the second blast
    EXPECT_EQ(BlastHitsOn(3), 1);  // out of the second's radius
    EXPECT_EQ(logs[1]->dead.size(), 1u);
    // The neighbour set off by the blast is no kill of the player's; the wolf, if the blast
    // killed it, is a normal one.
    EXPECT_EQ(game::BattleManager::killMonsterCount, 1 + int(wolf->isDead()));
    EXPECT_EQ(game::BattleManager::headshotCount, 1);
}

TEST_F(ExplosiveMonsterTest, RespawnRearmsTheBlast) {
    ExplosiveMonster* s = Spider({0.0f, 0.0f, 10.0f}, 1);
    s->KillMe();
    EXPECT_TRUE(s->onExplosion);
    Spawn(s, "spiderBlow", {0.0f, 0.0f, 10.0f}, 2);
    EXPECT_FALSE(s->onExplosion);
    EXPECT_FALSE(s->isDead());
    s->SetRemoteDamage("AR_A01", 500, Area::BODY);
    EXPECT_TRUE(s->onExplosion);
}

}  // namespace
