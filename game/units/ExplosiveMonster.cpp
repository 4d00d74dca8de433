#include "game/units/ExplosiveMonster.h"

#include "engine/core/Transform.h"
#include "game/battle/BattleManager.h"

namespace game {

void ExplosiveMonster::ExplosiveDie() {
    if (onExplosion) return;
    onExplosion = true;
    if (BattleManager* bm = BattleManager::instance())
        bm->ExplosiveMonsterDamage(transform()->position(), this, damage, attackRadius);
}

void ExplosiveMonster::SetRemoteDamage(std::string_view, int dmg, eDamageArea) { SetDamage(dmg); }
void ExplosiveMonster::SetRemoteRangeDamage(std::string_view, int dmg, eDamageArea) { SetDamage(dmg); }
void ExplosiveMonster::SetRangeDamage(std::string_view, int dmg, eDamageArea, float) { SetDamage(dmg); }

}  // namespace game
