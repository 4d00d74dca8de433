#pragma once
#include <string>
#include <string_view>

#include "game/units/Monster.h"

namespace game {

// A monster that blows up. Until the monster module lands it only knows its blast: the
// strike, its own death and the fire node belong there.
class ExplosiveMonster : public Monster {
public:
    float attackRadius = 3.0f;
    std::string explosionEffect = "explosionMonster";
    int damage = 0;
    bool onExplosion = false;

    // The blast of this life: once, around the monster's own position, with its effect.
    void ExplosiveDie();

    void SetRemoteDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType) override;
    void SetRemoteRangeDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType) override;
    void SetRangeDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType, float range) override;
};

}  // namespace game
