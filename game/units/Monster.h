#pragma once
#include "game/units/GameUnit.h"

namespace game {

// Base of every monster. Behaviour, damage and death rules come with the monster module.
class Monster : public GameUnit {};

}  // namespace game
