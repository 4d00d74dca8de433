#include "game/common/GameUnit.h"

#include <algorithm>

namespace game {

namespace {
std::vector<GameUnit*> gameUnitsValue;
}  // namespace
std::vector<GameUnit*>& GameUnit::gameUnits = gameUnitsValue;

void GameUnit::OnEnable() {
    // Reserved once: monsters re-register at every respawn during play.
    if (gameUnits.capacity() < 64) gameUnits.reserve(64);
    if (std::find(gameUnits.begin(), gameUnits.end(), this) == gameUnits.end()) gameUnits.push_back(this);
}

void GameUnit::OnDisable() { Unregister(); }

// A unit destroyed while enabled must not stay behind as a dangling entry.
void GameUnit::OnDestroy() { Unregister(); }

void GameUnit::Unregister() { std::erase(gameUnits, this); }

void GameUnit::SetDamage(int val) {
    if (shield.health() > 0)
        shield.SetDamage(val);
    else
        stat.SetDamage(val);
}

}  // namespace game
