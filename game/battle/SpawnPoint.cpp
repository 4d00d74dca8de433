/*
 * Publishes this object's children as the shared spawn points and withdraws them when it is
 * destroyed.
 */
#include "game/battle/SpawnPoint.h"

#include "engine/core/Transform.h"

namespace game {

engine::Routine SpawnPoint::Setup() {
    const std::vector<engine::Transform*>& children = transform()->children();
    SPAWN_MAX = static_cast<int>(children.size());
    spawnPoints.assign(children.begin(), children.end());
    indexList.resize(children.size());
    for (int i = 0; i < SPAWN_MAX; ++i) indexList[i] = i;
    RunState::Current().spawnPointsOwner = this;
    co_await engine::NextFrame{};
}

void SpawnPoint::OnDestroy() {
    // If another Setup has since taken ownership, the shared lists are its own and must survive
    // this object's end.
    if (RunState::Current().spawnPointsOwner != this) return;
    RunState::Current().spawnPointsOwner = nullptr;
    spawnPoints.clear();
    indexList.clear();
    SPAWN_MAX = 0;
}

}  // namespace game
