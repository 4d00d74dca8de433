#include <set>
#include <string>
#include <vector>

#include "game/battle/MonsterObjectPool.h"
#include "game/units/Monster.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

// Stage 45 of the shipped game (exploding spiders, birds, soldiers, spear throwers) played
// headless with no input: monsters spawn, walk up and attack until the player dies.
// Now and then the oldest living monster is killed, to see the dead go back to their pools.
TEST_F(FlowTest, MixedMonstersSpawnAttackKillThePlayerAndAllGoBackToTheirPools) {
    ASSERT_TRUE(LoadMain(45));
    game::MonsterManager* manager = monsters();
    auto* body = player()->GetComponent<game::Player>();
    int hits = 0;
    int last = body->health();
    body->stat.AddEventHealth([&](int health, int) {
        if (health < last) ++hits;
        last = health;
    });

    std::set<std::string> kinds;
    std::vector<game::Monster*> killed;
    double sinceKill = 0.0;
    for (int frame = 0; frame < 60 * 180 && !body->isDead(); ++frame) {
        Step();
        sinceKill += 1.0 / 60.0;
        for (game::Monster* m : manager->monsterObjectListInStage) kinds.insert(m->code);
        ASSERT_LE(int(manager->monsterObjectListInStage.size()), game::Stage::nowStageRow->max_mon_count());
        if (sinceKill < 6.0) continue;
        for (game::Monster* m : manager->monsterObjectListInStage)
            if (!m->isDead() && !m->IsSpawning()) {
                m->KillMe();
                killed.push_back(m);
                sinceKill = 0.0;
                break;
            }
    }
    ASSERT_TRUE(body->isDead()) << "the player outlived three minutes";
    EXPECT_GT(hits, 3);
    EXPECT_GE(kinds.size(), 3u);
    EXPECT_FALSE(bm()->onPlaying);
    ASSERT_GE(killed.size(), 2u);

    // The battle is over: no more spawns; the dead have gone back by themselves.
    const int spawned = manager->spawnedCount;
    RunFor(5.0);
    EXPECT_EQ(manager->spawnedCount, spawned);
    EXPECT_GE(manager->deadCount, int(killed.size()));
    for (game::Monster* m : killed) {
        EXPECT_FALSE(m->gameObject()->activeSelf());
        EXPECT_EQ(m->transform()->parent(), manager->poolTrans);
        EXPECT_EQ(manager->GetMonster(m->unitId), nullptr);
    }
    // Taking the rest back (as the next load does) fills every pool again.
    manager->ResetAllMonster();
    EXPECT_TRUE(manager->monsterObjectListInStage.empty());
    EXPECT_EQ(manager->nowSpawnMonCount, 0);
    ASSERT_EQ(manager->monsterPool.size(), 9u);
    for (const auto& [prefab, pool] : manager->monsterPool) {
        EXPECT_EQ(pool->GetObject().Count(), size_t(game::MonsterManager::MON_MAX)) << prefab;
        for (size_t i = 0; i < pool->GetObject().Count(); ++i)
            EXPECT_FALSE(pool->GetObject().At(i)->activeSelf()) << prefab;
    }
}

}  // namespace
}  // namespace flow_test
