#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/common/RunState.h"

namespace engine {
class Transform;
}

namespace game {

// The stage's spawn points ("Study_Prefabs/SpawnPoints_Normal"): the children of its object,
// each with its ground marker and the tween the battle's start replays. The positions are
// shared statics, taken afresh by every Setup, so the spawner shuffles one order for all.
class SpawnPoint : public engine::Behaviour {
public:
    static inline std::vector<engine::Transform*>& spawnPoints = RunState::Current().spawnPoints;
    static inline std::vector<int>& indexList = RunState::Current().indexList;  // a permutation of 0 .. SPAWN_MAX - 1
    static inline int& SPAWN_MAX = RunState::Current().spawnMax;

    SpawnPoint() { wantsUpdate_ = false; }

    engine::Routine Setup();
    // The spawn points are gone with their object: nothing may point at them any more.
    void OnDestroy() override;
};

}  // namespace game
