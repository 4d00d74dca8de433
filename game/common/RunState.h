#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/DataTableStage.h"

namespace engine {
class Transform;
}

namespace game {

class CharacterWeapon;
class MonsterManager;
class Player;
class SpawnPoint;

// What is global to one run: the stage played, the counters the result screens read after the
// battle is gone, the run's objects and the arena's spawn points. The classes that own these by
// name (Stage, BattleManager, GameInitializer, EndlessBattleManager, SpawnPoint) refer to the
// fields here; lower layers read them here without reaching up to those classes.
struct RunState {
    // The stage list's choice and the stage being played (1-100, 101 the endless mode).
    int startStageGrade = 1;
    int nowStageGrade = 1;
    const DataTableStage::Row* nowStageRow = nullptr;

    // The run's counters.
    int64_t totalGetGold = 0;
    int totalGetVornStone = 0;
    int killMonsterCount = 0;
    int killMonsterCountInTime = 0;
    int headshotCount = 0;
    int kickshotCount = 0;
    int totalPlayTime = 0;
    int endlessModeScore = 0;

    // While the monster manager lives, a load of "Main" is the next stage of the same run.
    engine::Ref<Player> localPlayer;
    engine::Ref<CharacterWeapon> characterWeapon;
    engine::Ref<MonsterManager> monsterManager;

    // The arena's spawn points, shared so the spawner shuffles one order for all.
    std::vector<engine::Transform*> spawnPoints;
    std::vector<int> indexList;  // a permutation of 0 .. spawnMax - 1
    int spawnMax = 0;
    const SpawnPoint* spawnPointsOwner = nullptr;  // whose children spawnPoints holds

    // Back to the state of a fresh start.
    void Reset() { *this = RunState{}; }

    static RunState& Current();
};

}  // namespace game
