#include "game/battle/SpawnPoint.h"

#include "engine/core/Transform.h"

namespace game {

engine::Routine SpawnPoint::Setup() {
    points = transform()->children();
    co_await engine::NextFrame{};
}

}  // namespace game
