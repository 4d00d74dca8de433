#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

// The stage's spawn points ("Study_Prefabs/SpawnPoints_Normal"): the children of its object,
// each with its ground marker and the tween the battle's start replays. The spawning itself
// comes with the monster module.
class SpawnPoint : public engine::Behaviour {
public:
    std::vector<engine::Transform*> points;

    SpawnPoint() { wantsUpdate_ = false; }

    engine::Routine Setup();
};

}  // namespace game
