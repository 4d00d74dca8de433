#pragma once
#include <string_view>

#include "game/units/Monster.h"

namespace game {

// A monster that blows up. Until the monster module lands it only knows its blast: the
// strike, death animation and world effect belong there.
class ExplosiveMonster : public Monster {
public:
    float attackRadius = 3.0f;
    int damage = 0;
    bool onExplosion = false;

    // The blast of this life: once, around the monster's own position.
    void ExplosiveDie();

    void SetRemoteDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType) override;
    void SetRemoteRangeDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType) override;
    void SetRangeDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType, float range) override;
};

}  // namespace game
