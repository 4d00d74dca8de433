#include "game/battle/MonsterManager.h"

namespace game {

engine::Routine MonsterManager::CreateAllMonsterObjects() {
    ++poolBuilds;
    co_await engine::NextFrame{};
}

engine::Routine MonsterManager::InitItemPool(bool isEndless) {
    ++itemPoolBuilds;
    lastItemPoolEndless = isEndless;
    co_await engine::NextFrame{};
}

void MonsterManager::SetUIDisplayControl(engine::Behaviour* radar, engine::Behaviour* statusBar) {
    uiRadar = radar;
    uiMonsterStatusBar = statusBar;
}

void MonsterManager::StartSpawn() { ++spawnStarts; }

void MonsterManager::ResetAllMonster() { ++resets; }

const engine::MessageTable* MonsterManager::Messages() const {
    static const auto table = engine::MessageTable::Of<MonsterManager>({
        {"ResetAllMonster", &MonsterManager::ResetAllMonster},
    });
    return &table;
}

}  // namespace game
