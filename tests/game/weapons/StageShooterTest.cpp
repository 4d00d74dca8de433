// Stage 1 of the shipped game, played headless by a shooter who aims at each spawned monster's
// body in turn and holds the trigger: the shots kill through the real weapon, the kills are
// booked, and the stage flow carries on through its exits with the stage's gold.
#include <algorithm>

#include "engine/render/Camera.h"
#include "game/units/Monster.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

constexpr glm::vec3 kPortal{-5.0f, 0.0f, 26.0f};

// The first monster on the field that can be shot, or none.
game::Monster* NextTarget(game::MonsterManager* manager) {
    for (game::Monster* m : manager->monsterObjectListInStage)
        if (!m->isDead() && !m->IsSpawning() && m->bodyNode) return m;
    return nullptr;
}

TEST_F(FlowTest, AScriptedShooterKillsMonstersOfStageOneAndTheStageGoesOnToItsExits) {
    ASSERT_TRUE(LoadMain(1));
    RunFor(2.5);
    game::PVEBattleManager* battle = bm();
    ASSERT_TRUE(battle->onPlaying);
    player()->GetComponent<game::Player>()->SetupHealth(1000000);  // the shooter never dodges
    game::CharacterWeapon* weapon = game::GameInitializer::_characterWeapon.Get();
    ASSERT_TRUE(weapon);
    ASSERT_TRUE(weapon->GetCurrentWeapon());
    EXPECT_EQ(weapon->GetCurrentWeapon()->weaponCode, "AR_A01");
    engine::Transform* eye = engine::Camera::main()->transform();

    game::BattleManager::killMonsterCount = 0;
    game::BattleManager::killMonsterCountInTime = 0;
    int shotsFired = 0;
    for (int frame = 0; frame < 30 * 75 && !battle->activePortal; ++frame) {
        // Plenty of rounds: this is about the hits, not the ammunition.
        if (game::CharacterWeaponData* main = weapon->GetMainWeapon()) main->auxiliary = std::max(main->auxiliary, 60);
        const int before = weapon->GetCurrentWeapon() ? weapon->GetCurrentWeapon()->bullet : 0;
        if (game::Monster* target = NextTarget(monsters())) {
            eye->LookAt(target->bodyNode->position());
            weapon->SetFireBegin();
        } else {
            weapon->SetFireEnd();
        }
        Step(1.0 / 30.0);
        if (weapon->GetCurrentWeapon() && weapon->GetCurrentWeapon()->bullet < before) ++shotsFired;
    }
    weapon->SetFireEnd();
    EXPECT_GT(shotsFired, 10);
    EXPECT_GT(game::BattleManager::killMonsterCount, 3);
    EXPECT_EQ(game::BattleManager::killMonsterCountInTime, game::BattleManager::killMonsterCount);
    EXPECT_GT(monsters()->spawnedCount, game::BattleManager::killMonsterCount - 1);
    ASSERT_TRUE(battle->activePortal);  // the clock ran out and opened the exits

    // Through the next-stage portal: the stage's gold is booked and grade 2 loads.
    const int64_t gold = game::BattleManager::totalGetGold;
    MovePlayer(kPortal);
    RunFor(2.5);
    ASSERT_TRUE(WaitForLoad());
    EXPECT_EQ(game::Stage::nowStageGrade, 2);
    EXPECT_GT(game::BattleManager::totalGetGold, gold);
}

}  // namespace
}  // namespace flow_test
