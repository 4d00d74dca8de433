#include "game/units/ExplosiveMonster.h"

#include "engine/core/Transform.h"
#include "game/battle/BattleManager.h"
#include "game/battle/WorldEffects.h"

namespace game {

void ExplosiveMonster::ExplosiveDie() {
    if (onExplosion) return;
    onExplosion = true;
    const glm::vec3 at = transform()->position();
    WorldEffects::instance()->PlayEffect(explosionEffect, at, {0.0f, 1.0f, 0.0f});
    if (BattleManager* bm = BattleManager::instance()) bm->ExplosiveMonsterDamage(at, this, damage, attackRadius);
}

void ExplosiveMonster::SetRemoteDamage(std::string_view, int dmg, eDamageArea) { SetDamage(dmg); }
void ExplosiveMonster::SetRemoteRangeDamage(std::string_view, int dmg, eDamageArea) { SetDamage(dmg); }
void ExplosiveMonster::SetRangeDamage(std::string_view, int dmg, eDamageArea, float) { SetDamage(dmg); }

}  // namespace game
