#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

// The run's monster manager (on "_MonsterManager", tagged "DontDestroy"), as far as the stage
// flow drives it. Pools, spawning and the monsters themselves come with the monster module;
// until then the pools are empty and nothing spawns.
class MonsterManager : public engine::Behaviour {
public:
    // What the flow asked of it, so a run can be followed.
    int poolBuilds = 0;
    int itemPoolBuilds = 0;
    bool lastItemPoolEndless = false;
    int spawnStarts = 0;
    int resets = 0;
    engine::Behaviour* uiRadar = nullptr;
    engine::Behaviour* uiMonsterStatusBar = nullptr;

    MonsterManager() { wantsUpdate_ = false; }

    engine::Routine CreateAllMonsterObjects();
    engine::Routine InitItemPool(bool isEndless);
    void SetUIDisplayControl(engine::Behaviour* radar, engine::Behaviour* statusBar);
    void StartSpawn();
    void ResetAllMonster();

    const engine::MessageTable* Messages() const override;
};

}  // namespace game
