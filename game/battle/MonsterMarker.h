#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class Monster;

// A HUD widget that follows every monster the spawner brings in (the radar, the status bars).
// The HUD implements it in the layer above the battle.
class MonsterMarker : public engine::Behaviour {
public:
    virtual void Mark(Monster* monster) = 0;
};

}  // namespace game
