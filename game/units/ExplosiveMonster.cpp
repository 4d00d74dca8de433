/*
 * Turns the melee strike and death into one blast that runs at most once per life. Both ways in
 * end at CloseAttack, where onExplosion stops the second one, and Respawn re-arms it.
 */
#include "game/units/ExplosiveMonster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/common/BattleEvents.h"
#include "game/common/WorldEffects.h"

namespace game {

void ExplosiveMonster::Awake() {
    Monster::Awake();
    // Added after the monster collected its colliders, so death leaves it on.
    blastTrigger_ = gameObject()->AddComponent<engine::CapsuleCollider>();
    blastTrigger_->isTrigger = true;
    blastTrigger_->center = {0.0f, 0.5f, -0.5f};
    blastTrigger_->radius = 0.14f;
    blastTrigger_->height = 1.56f;
}

void ExplosiveMonster::Respawn(glm::vec3 position, const DataTableMonster::Row& row) {
    onExplosion = false;
    Monster::Respawn(position, row);
}

void ExplosiveMonster::CloseAttack() {
    if (onExplosion) return;
    // Must be set before KillMe: if that reaches setDeadState, the flag keeps it from starting a
    // second blast.
    onExplosion = true;
    KillMe();
    const glm::vec3 own = transform()->position();
    const glm::vec3 node = fireNode ? fireNode->position() : own;
    if (WorldEffects* effects = WorldEffects::instance())
        effects->PlayEffect(explosionEffect, node, {0.0f, 1.0f, 0.0f});
    // The damage centre takes x and z from the fire node but its height from the monster's own
    // position, while the effect plays at the node itself.
    if (BattleEvents* bm = BattleEvents::instance())
        bm->ExplosiveMonsterDamage({node.x, own.y, node.z}, this, damage, attackRadius);
}

void ExplosiveMonster::setDeadState(bool isHeadshot, int stateDie) {
    Monster::setDeadState(isHeadshot, stateDie);
    if (!onExplosion) ExplosiveDie();
}

void ExplosiveMonster::ExplosiveDie() { CloseAttack(); }

}  // namespace game
