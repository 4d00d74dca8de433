// The shipped monster templates played on the manual clock: each kind rises, falls onto the
// ground, walks to the player, hurts it by its own kind of attack, and after a killing head
// shot plays its death to the end and leaves the field.
#include <string>

#include "content/RegisterAll.h"
#include "content/monsters/MonsterRig.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "game/units/ExplosiveMonster.h"
#include "tests/game/units/MonsterFixture.h"

namespace {

using game::Monster;
using Area = game::GameUnit::eDamageArea;

class MonsterTemplatesPlayTest : public monster_test::MonsterTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        content::RegisterAll();
    }
    Monster* FromTemplate(const game::DataTableMonster::Row& row) {
        auto prefab =
            engine::Resources::Load<engine::Prefab>(content::monsters::TemplatePath(row.assetbundle(), row.prefab()));
        if (!prefab) return nullptr;
        engine::GameObject* go = prefab->Instantiate({0.0f, 0.0f, 50.0f}, glm::quat(1, 0, 0, 0));
        return go->GetComponent<Monster>();
    }
};

TEST_P(MonsterTemplatesPlayTest, WalksOnTheGroundToThePlayerAttacksAndDies) {
    const auto& row = monster_test::MonsterArena::Row(GetParam());
    Monster* m = FromTemplate(row);
    ASSERT_TRUE(m);
    int finished = 0;
    // Throwers start beyond twice their reach, where they still walk (and so fall to the ground).
    const float reach = std::max(1.0f, row.attack_distance());
    const bool throws = m->attackType == Monster::AttackType::Throw;
    Spawn(m, row.code(), {0.0f, 0.0f, throws ? reach * 2.0f + 3.0f : 14.0f});
    m->onDeadFinished.Add([&](Monster*) { ++finished; });
    EXPECT_TRUE(m->IsSpawning());

    // Reaches its distance on the ground, then strikes, throws or blows up.
    const bool blows = dynamic_cast<game::ExplosiveMonster*>(m) != nullptr;
    ASSERT_TRUE(RunUntil([&] { return !bm->playerHits.empty() || (blows && m->isDead()); }, 15.0))
        << "distance " << m->distanceFromTarget << ", state " << State(m);
    EXPECT_FALSE(m->IsSpawning());
    EXPECT_LT(glm::length(glm::vec2(m->transform()->position().x, m->transform()->position().z)), reach * 2.0f + 0.5f);
    EXPECT_NEAR(m->transform()->position().y, 0.0f, 0.15f);
    if (!blows) {
        EXPECT_EQ(bm->playerHits.front().damage, row.damage());
        // A shot that empties the shield, then a killing head shot: the head-shot death plays
        // out and the monster leaves the field.
        if (m->shieldHealth() > 0) Shoot(m, m->shieldHealth(), Area::BODY);
        Shoot(m, row.health() * 10, Area::HEAD);
        ASSERT_TRUE(m->isDead());
        EXPECT_EQ(game::BattleManager::headshotCount, 1);
        EXPECT_EQ(game::BattleManager::killMonsterCount, 1);
        Step();
        EXPECT_EQ(State(m), "DieHead");
    }
    EXPECT_TRUE(RunUntil([&] { return finished == 1; }, 4.0)) << State(m);
    EXPECT_FALSE(m->gameObject()->activeSelf());
}

// A kind whose controller file has gone still spawns and plays without animation (the content
// check names the file), and a broken one the same; neither stops the game.
TEST_F(MonsterTemplatesPlayTest, AKindWithoutItsControllerStillPlays) {
    engine::Resources::Register<engine::RuntimeAnimatorController>(content::monsters::ControllerPath("Mon_Wolf"), [] {
        return std::shared_ptr<engine::RuntimeAnimatorController>();
    });
    engine::Resources::Register<engine::RuntimeAnimatorController>(
        content::monsters::ControllerPath("Mon_Bird"), []() -> std::shared_ptr<engine::RuntimeAnimatorController> {
            throw engine::ContentError("anim/monsters/Mon_Bird.json", "not valid JSON");
        });
    for (const char* code : {"Wolf", "Bird"}) {
        Monster* m = FromTemplate(monster_test::MonsterArena::Row(code));
        ASSERT_TRUE(m) << code;
        EXPECT_FALSE(m->GetComponent<engine::Animator>()->HasController()) << code;
        Spawn(m, code, {0.0f, 0.0f, 10.0f});
        RunFor(1.0);
        EXPECT_TRUE(m->gameObject()->activeSelf()) << code;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MonsterTemplatesPlayTest,
                         ::testing::Values("spiderNear", "spiderBlow", "Wolf", "Bird", "Soldier", "Spear_Soldier",
                                           "Wolfman", "MinoOld", "MinoOldFar"));

}  // namespace
