#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A projectile thrown by a monster. Flight, hits and its return to the pool come with the
// monster module; the pool only needs the component to exist on every projectile object.
class MonsterThrowWeapon : public engine::Behaviour {};

}  // namespace game
