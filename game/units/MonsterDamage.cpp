// What hits, the shield and death do to a monster.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/common/SlowMotion.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableWeapon.h"
#include "game/units/Monster.h"

namespace game {

namespace {

bool IsShotgun(std::string_view weaponCode) {
    if (weaponCode.empty()) return false;
    const auto* table = DataTable::GetTable<DataTableWeapon>();
    const auto* row = table ? table->GetRow<DataTableWeapon::Row>("code", weaponCode) : nullptr;
    return row && row->type() == "SG";
}

}  // namespace

void Monster::SetRemoteDamage(std::string_view weaponCode, int dmg, eDamageArea hitAreaType) {
    DamageProcess(dmg, hitAreaType, false, IsShotgun(weaponCode));
}

void Monster::SetRemoteRangeDamage(std::string_view weaponCode, int dmg, eDamageArea hitAreaType) {
    DamageProcess(dmg, hitAreaType, true, weaponCode == "ExplosiveMonster");
}

void Monster::SetRangeDamage(std::string_view, int, eDamageArea, float) { HitReaction(0.0f, false); }

void Monster::DamageProcess(int dmg, eDamageArea area, bool explosion, bool shortGroggy) {
    if (health() <= 0) return;
    // Worked out before SetDamage, because the hit may change the shield it compares with. With 30
    // shield points left, a hit of 30 counts as a break and one of 29 does not.
    const bool breaksShield = shieldHealth() > 0 && dmg >= shieldHealth();
    SetDamage(dmg);
    if (health() <= 0) {
        const bool head = area == eDamageArea::HEAD;
        // An explosion outranks a headshot: it gives 2, otherwise the head gives 0 and the rest 1.
        setDeadState(head, explosion ? 2 : (head ? 0 : 1));
    } else if (breaksShield) {
        // The shield listener has already staggered the monster.
        if (useShield && shieldRechargeDelay) StartShieldRecharge();
    } else {
        HitReaction(FREEZE_TIME, shortGroggy);
    }
    if (attackIndicator) attackIndicator->SetActive(false);
}

void Monster::HitReaction(float freezeTime, bool shortGroggy) {
    if (health() <= 0) return;
    if (animator) animator->SetTrigger(shortGroggy ? "ReqShortGroggy" : "ReqHit");
    gameObject()->BroadcastMessage("OnDamage");
    StartFreeze(freezeTime);
}

// A new freeze replaces the running one, so the time counts from the latest hit instead of adding
// up.
void Monster::StartFreeze(float freezeTime) {
    StopRoutine(freezeRoutine_);
    freezeRoutine_ = {};
    // A blow that lands after the monster went back to its pool (a delayed hit) freezes nothing.
    if (freezeTime <= engine::Time::deltaTime || !isActiveAndEnabled()) return;
    onFreeze = true;
    freezeMultiply.SetValue(0.0f);
    freezeRoutine_ = StartRoutine(FreezeRoutine(freezeTime));
}

engine::Routine Monster::FreezeRoutine(float freezeTime) {
    co_await engine::WaitForSeconds(freezeTime);
    freezeMultiply.SetValue(1.0f);
    onFreeze = false;
}

void Monster::SetKickedState(bool breakShield) {
    PushBack();
    HitReaction(FREEZE_TIME, false);
    if (breakShield) {
        if (SlowMotion* slow = SlowMotion::instance()) slow->Play(0);
    } else if (animator) {
        animator->SetTrigger("ReqShortGroggy");
    }
}

// The speed is weight / THRUST_TIME, so over THRUST_TIME seconds the push covers weight units.
// Without a target, or standing exactly on it, the direction stays zero, since normalizing a zero
// vector would give NaN.
void Monster::PushBack() {
    thrustTime = THRUST_TIME;
    glm::vec3 away(0.0f);
    if (engine::Transform* target = moveTarget.Get()) {
        const glm::vec3 d = cachedTransform->position() - target->position();
        if (glm::length(d) > engine::Mathf::kEpsilon) away = glm::normalize(d);
    }
    thrustVector = away * (weight / THRUST_TIME);
}

// The shield is emptied first so that it can't take part of the blow. The rest is the usual path,
// and a death from here uses state 1.
void Monster::KillMe() {
    if (shieldHealth() > 0) shield.SetHealth(0);
    DamageProcess(maxHealth(), eDamageArea::UNKNOWN, false, false);
}

void Monster::EventShield(int health, int) {
    if (health == 0 && animator) animator->SetTrigger("ReqHitGroggy");
}

// Needs a value in shieldRechargeDelay, which is dereferenced here; DamageProcess checks it before
// calling. Another break restarts the wait.
void Monster::StartShieldRecharge() {
    StopRoutine(shieldRechargeRoutine_);
    shieldRechargeRoutine_ = {};
    if (!isActiveAndEnabled()) return;
    shieldRechargeRoutine_ = StartRoutine(ShieldRechargeRoutine(*shieldRechargeDelay));
}

// Only asks for the animation; the shield points are set in ShieldUp.
engine::Routine Monster::ShieldRechargeRoutine(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (animator) animator->SetTrigger("ReqShieldUp");
}

void Monster::ShieldUp() {
    if (!rowMonster) return;
    SetupShield(static_cast<int>(rowMonster->health() * rowMonster->shield()));
}

void Monster::setDeadState(bool isHeadshot, int stateDie) {
    StopAllRoutines();
    freezeRoutine_ = attackDelayRoutine_ = shieldRechargeRoutine_ = {};
    if (animator) {
        // Set before the trigger, so the death transition already finds the right variant.
        animator->SetFloat("StateDie", static_cast<float>(stateDie));
        animator->SetTrigger("ReqDie");
    }
    gameObject()->BroadcastMessage("OnDead", isHeadshot);
    onDead(this);
    // The listeners hear of one death only; a monster used again needs them added anew.
    onDead.Clear();
    for (engine::Collider* c : colliders) c->SetEnabled(false);
    PushBack();
    // Must follow the loop: if the controller is among the colliders, it would otherwise end up
    // disabled.
    if (characterController) characterController->SetEnabled(true);
}

void Monster::ReqStop() {
    if (health() > 0 && animator) animator->SetTrigger("ReqStop");
}

void Monster::StopPlay() {
    ReqStop();
    if (engine::Camera* cam = engine::Camera::main()) cachedTransform->LookAt(cam->transform()->position());
    SetEnabled(false);
}

}  // namespace game
