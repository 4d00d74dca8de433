/*
 * Runs a pooled monster from respawn to hand-back. Update chooses between attacking and walking by
 * distanceFromTarget, while FixedUpdate moves the body and refreshes that distance, normally once
 * after an Update. Starting an attack only fires an animator trigger and a delay; the damage or
 * projectile follows when the clip calls Attack. Awake has to run before Respawn, which uses the
 * transform and component lists it caches.
 */
#include "game/units/Monster.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/common/BattleEvents.h"
#include "game/units/ThrowWeaponPool.h"
#include "game/common/DamageObject.h"
#include "game/units/MonsterThrowWeapon.h"

namespace game {

namespace {

constexpr float kLookAtLimit = 60.0f;
constexpr float kGroundRayHeight = 50.0f;
constexpr float kGroundRayLength = 100.0f;
constexpr float kGroundLift = 0.5f;
constexpr int kBaseLayer = 0;

// Must be a lasting object, since GetName and GetPrefabName return references to it while no row
// is set.
const std::string kNoName;

// Ground-snap hits, shared by every monster: respawns happen one at a time on the main thread.
std::vector<engine::RaycastHit>& GroundHits() {
    static std::vector<engine::RaycastHit> hits = [] {
        std::vector<engine::RaycastHit> v;
        v.reserve(16);
        return v;
    }();
    return hits;
}

}  // namespace

float Monster::AnimatorInitialValue::value() const { return engine::Random::Range(minValue, maxValue); }

Monster::Monster() = default;
Monster::~Monster() = default;

const std::string& Monster::GetName() const { return rowMonster ? rowMonster->name() : kNoName; }
const std::string& Monster::GetPrefabName() const { return rowMonster ? rowMonster->prefab() : kNoName; }

void Monster::Awake() {
    animator = GetComponent<engine::Animator>();
    characterController = GetComponent<engine::CharacterController>();
    cachedTransform = transform();
    colliders.clear();
    // Collected once, and Respawn switches on just these. A collider that a subclass adds after
    // this call is not in the list.
    GetComponentsInChildren(colliders, true);
    damageObjectArr.clear();
    GetComponentsInChildren(damageObjectArr, true);
    freezeMultiply = SmoothFloat(1.0f);
    freezeMultiply.Mode = SmoothingMode::lerp;
    freezeMultiply.Ease = EasingType::Linear;
    freezeMultiply.Duration = FREEZE_EASE_TIME;
    if (animator)
        for (const AnimatorInitialValue& v : animatorInitialValue) animator->SetFloat(v.name, v.value());
    // A pooled monster wakes at load time: the listeners each life brings (its radar marker,
    // its status bar, the manager, its shield) find their room made here, not at a spawn.
    stat.ReserveEventHealth(4);
    shield.ReserveEventHealth(4);
    onDead.Reserve(4);
    onDeadFinished.Reserve(2);
    onAttackSuccess.Reserve(4);
    if (useShield) MakeShieldListener();
}

// The delegate holds a bare pointer to this monster, so it must not be called after the monster is
// destroyed.
void Monster::MakeShieldListener() {
    if (!shieldListener_)
        shieldListener_ = std::make_shared<const GameUnitHealth::EventHealthDelegate>(
            [this](int health, int maxHealth) { EventShield(health, maxHealth); });
}

void Monster::Start() { hideState = false; }

void Monster::SetTarget(engine::Transform* target, engine::Transform* look) {
    moveTarget = target;
    lookAt = look;
}

void Monster::SetAttackTarget(GameUnit* target, engine::Transform* throwAt) {
    attackTarget = target;
    throwTarget = throwAt;
}

void Monster::Respawn(glm::vec3 position, const DataTableMonster::Row& row) {
    onAttackSuccess.Clear();
    // Only the address is kept, so the row has to outlive the monster's use of it.
    rowMonster = &row;
    // Reach is at least 1: a row value of 0.4 becomes 1, and 2.5 stays 2.5.
    attackDistance = std::max(1.0f, row.attack_distance());
    if (animator) animator->SetTrigger("Reset");

    SnapToGround(position);
    cachedTransform->SetPosition(position);
    thrustTime = 0.0f;
    isAttackDelay = false;
    hideState = false;
    nowAttack = false;
    onFreeze = false;
    freezeMultiply.SetValue(1.0f);
    // Move switches the controller off once a corpse's push-back ends, so each life has to switch
    // it on again.
    if (characterController) characterController->SetEnabled(true);
    for (engine::Collider* c : colliders) c->SetEnabled(true);
    for (DamageObject* d : damageObjectArr) d->SetUnitID(unitId);

    gameObject()->BroadcastMessage("OnRespawn");
    StartAttackDelay(attackDelay);

    // Cleared before subscribing, otherwise a reused monster would gather one more copy of its
    // listener with every life.
    ClearEventShield();
    if (useShield) {
        MakeShieldListener();
        AddEventsShield(shieldListener_);
    }
    // A delay of zero or less is stored as an empty optional, not as a delay of zero.
    if (row.shield_charge_delay() > 0.0f)
        shieldRechargeDelay = row.shield_charge_delay();
    else
        shieldRechargeDelay.reset();

    // Comes after the new position is set, because the direction is taken from it.
    FaceMoveTarget();
}

// The ray spans 50 units above to 50 below the given position: from y = 2 it runs from 52 down to
// -48. Ground found at y = 0 puts the monster at 0.5; with no hit on an object named "ground" the
// position stays unchanged.
void Monster::SnapToGround(glm::vec3& position) const {
    static const uint32_t levelMask = engine::LayerMask::GetMask({"Level"});
    std::vector<engine::RaycastHit>& hits = GroundHits();
    const engine::Ray ray(position + glm::vec3(0.0f, kGroundRayHeight, 0.0f), {0.0f, -1.0f, 0.0f});
    engine::Physics::RaycastAll(ray, hits, kGroundRayLength, levelMask);
    for (const engine::RaycastHit& hit : hits)
        if (hit.collider && hit.collider->gameObject()->name == "ground")
            position = hit.point + glm::vec3(0.0f, kGroundLift, 0.0f);
}

void Monster::FaceMoveTarget() {
    engine::Transform* target = moveTarget.Get();
    if (!target) return;
    const glm::vec3 own = cachedTransform->position();
    const glm::vec3 at = target->position();
    // Straight above or below the target there is no horizontal direction to face, so the rotation
    // is kept.
    if (glm::abs(at.x - own.x) + glm::abs(at.z - own.z) < engine::Mathf::kEpsilon) return;
    cachedTransform->LookAt(glm::vec3(at.x, own.y, at.z));
}

void Monster::StopLvImmediately() {
    if (animator) animator->SetTrigger("ReqStopLv");
}

bool Monster::IsSpawning() const {
    if (!animator || !animator->HasController()) return false;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(kBaseLayer);
    return info.IsName("Spawn") || info.IsName("StopLv02");
}

void Monster::Update() {
    isUpdateFrameMove = true;
    UpdateLookAt();

    // Listeners hear of the end while the object is still active. The list is then emptied, so
    // they are not told about a later life as well.
    if (hideState) {
        hideState = false;
        onDeadFinished(this);
        onDeadFinished.Clear();
        gameObject()->SetActive(false);
        return;
    }
    if (onFreeze) {
        // The move trigger is sent once, on the first frozen frame of an attack. After the thaw, a
        // target still in reach sets nowAttack again.
        if (nowAttack) {
            nowAttack = false;
            if (animator) animator->SetTrigger("ReqMove");
        }
        return;
    }
    if (attackDistance > distanceFromTarget) {
        // Tried every frame in reach while the Attacking parameter is low; isAttackDelay is what
        // spaces the attacks out.
        if (!animator || animator->GetFloat("Attacking") < 0.1f) ProcessAttack();
        nowAttack = true;
    } else {
        if (nowAttack && animator) animator->SetTrigger("ReqMove");
        nowAttack = false;
    }
}

void Monster::UpdateLookAt() {
    engine::Transform* look = lookAt.Get();
    if (!look || attackType == AttackType::Trap || !animator) return;
    if (animator->GetFloat("Attacking") >= 1.0f) return;
    const glm::quat turn =
        engine::Mathf::FromToRotation(cachedTransform->forward(), look->position() - cachedTransform->position());
    // The yaw is doubled, then limited to 60 either way: 20 gives 40, and 45 gives 60.
    const float yaw = engine::Mathf::WrapAngle(engine::Quaternion::ToEuler(turn).y);
    animator->SetFloat("DirectionX", std::clamp(yaw * 2.0f, -kLookAtLimit, kLookAtLimit));
}

void Monster::FixedUpdate() {
    if (!characterController || !characterController->enabled() || !moveTarget) return;
    // Time is summed over physics steps that do not move. With steps of 0.02, one that moves and
    // two that only add leave 0.04, so the next move covers 0.06.
    moveDeltaTime += engine::Time::deltaTime;
    if (!isUpdateFrameMove) return;
    isUpdateFrameMove = false;
    Move();
}

// Needs a live moveTarget, which FixedUpdate checks. Close monsters store the full distance,
// others only the part beyond attackDistance: with a reach of 10 and 14 units between them, that
// is 4.
glm::vec3 Monster::ToMoveTarget() {
    const glm::vec3 d = moveTarget->position() - cachedTransform->position();
    const float length = glm::length(d);
    distanceFromTarget = attackType == AttackType::Close ? length : std::max(0.0f, length - attackDistance);
    return d;
}

void Monster::Move() {
    if (attackType == AttackType::Trap) return;
    glm::vec3 movement(0.0f);
    bool walking = false;
    if (thrustTime > 0.0f) {
        // Called only to refresh distanceFromTarget; the push-back ignores the direction.
        ToMoveTarget();
        movement = thrustVector * moveDeltaTime;
        thrustTime -= moveDeltaTime;
    } else {
        // Checked after the push-back branch, so a corpse can still be thrust but does not walk.
        if (isDead()) return;
        const glm::vec3 d = ToMoveTarget();
        const float attacking = animator ? animator->GetFloat("Attacking") : 0.0f;
        if (attacking < 1.0f) {
            glm::vec3 facing = d;
            // The result goes into localRotation, so the direction must be in the parent's space.
            if (engine::Transform* parent = cachedTransform->parent()) facing = parent->InverseTransformDirection(d);
            facing.y = 0.0f;
            if (glm::dot(facing, facing) > engine::Mathf::kEpsilon)
                cachedTransform->localRotation =
                    engine::Quaternion::Slerp(cachedTransform->localRotation, engine::Quaternion::LookRotation(facing),
                                              moveSpeed * moveDeltaTime);
        }
        const float locomotion = std::max(0.0f, animator ? animator->GetFloat("Move") : 0.0f);
        // Capped by the remaining distance to avoid overshooting: speed 2 over 0.02 with all
        // factors at 1 gives 0.04, but only 0.03 if that is all that is left.
        const float step = std::min(moveSpeed * moveSpeedMultiply * freezeMultiply.Value() * moveDeltaTime * locomotion,
                                    distanceFromTarget);
        glm::vec3 direction = glm::length(d) > engine::Mathf::kEpsilon ? glm::normalize(d) : glm::vec3(0.0f);
        direction.y = 0.0f;
        movement = direction * step;
        walking = true;
    }

    // Holds the airborne time so far and is subtracted directly as a distance, so moves of 0.02
    // drop by 0.02, 0.04, then 0.06.
    if (characterController->isGrounded())
        gravity = 0.0f;
    else
        gravity += moveDeltaTime;
    movement.y -= gravity;

    // A walker in its attack stance stays in place, though it has already turned above; a
    // push-back is applied regardless.
    if (!walking || !nowAttack) characterController->Move(movement);
    moveDeltaTime = 0.0f;
    // The corpse's push-back is over: it stops colliding and moving.
    if (!walking && isDead() && thrustTime <= 0.0f) characterController->SetEnabled(false);
}

void Monster::ProcessAttack() {
    if (isDead() || isAttackDelay || !BattleEvents::instance()) return;
    AttackImmediately();
}

// Does not look at death or the running delay; ProcessAttack does that before calling.
void Monster::AttackImmediately() {
    if (attackType == AttackType::Throw || attackType == AttackType::Magic) {
        if (GameUnit* target = attackTarget.Get()) {
            glm::vec3 toTarget = target->transform()->position() - cachedTransform->position();
            toTarget.y = 0.0f;
            if (engine::Mathf::Angle(cachedTransform->forward(), toTarget) > THROW_ANGLE_LIMIT) {
                // Keep turning toward the player at the next physics step.
                isUpdateFrameMove = true;
                // Neither trigger nor delay has been started, so a later Update can try again as
                // soon as the angle fits.
                return;
            }
        }
    }
    if (animator) animator->SetTrigger("ReqAttack");
    StartAttackDelay(attackDelay);
}

void Monster::StartAttackDelay(float delay) {
    // The old routine has to stop first, or its end would clear the flag in the middle of the new
    // delay.
    StopRoutine(attackDelayRoutine_);
    isAttackDelay = true;
    attackDelayRoutine_ = StartRoutine(AttackDelayRoutine(delay));
    // Without a running routine nothing would clear the flag, and ProcessAttack would stay
    // blocked.
    if (!attackDelayRoutine_) isAttackDelay = false;
}

engine::Routine Monster::AttackDelayRoutine(float delay) {
    co_await engine::WaitForSeconds(delay);
    isAttackDelay = false;
}

void Monster::OnAttackIndicatorFinished() { AttackImmediately(); }

void Monster::Attack(std::string_view) {
    BattleEvents* bm = BattleEvents::instance();
    GameUnit* target = attackTarget.Get();
    if (!bm || !target || target->isDead()) return;
    if (attackType == AttackType::Close) {
        CloseAttack();
        onAttackSuccess();
    } else {
        // The projectile reads its aim point once, at the throw: it is aimed at the throw
        // target itself, with no marker object of its own.
        engine::Transform* aim = throwTarget.Get();
        ThrowWeaponPool* pool = ThrowWeaponPool::instance();
        if (bm->GetLocalPlayer() && aim && pool && attackPrefab) {
            if (MonsterThrowWeapon* tw = pool->GetThrowWeapon(*attackPrefab)) {
                const glm::vec3 from = fireNode ? fireNode->position() : cachedTransform->position();
                tw->Fire(aim, from, damage, target, onAttackSuccess);
            }
        }
    }
    // Sent even when no projectile could be thrown; only the early return above skips it.
    gameObject()->BroadcastMessage("OnAttack");
}

// The strike frame's argument is ignored, so clips may pass any (or none).
void Monster::AttackEvent() { Attack({}); }

void Monster::CloseAttack() {
    // Uses the distance stored by the last move rather than measuring anew; a target exactly at
    // reach is still hit.
    if (distanceFromTarget > attackDistance) return;
    BattleEvents* bm = BattleEvents::instance();
    GameUnit* target = attackTarget.Get();
    if (bm && target) bm->SetDamageToPlayer(unitId, target->unitId, damage);
}

// Only raises a flag, so the object is switched off in Update and not inside the clip's callback.
void Monster::Hide() { hideState = true; }

void Monster::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("DeadZone")) return;
    gameObject()->SetActive(false);
    onDeadFinished(this);
}

// Messages are matched by these strings, so they must agree with the names the clips send,
// whatever the methods are called.
const engine::MessageTable* Monster::Messages() const {
    static const auto table = engine::MessageTable::Of<Monster>({
        {"Attack", &Monster::AttackEvent},
        {"Hide", &Monster::Hide},
        {"ShieldUp", &Monster::ShieldUp},
        {"ReqStop", &Monster::ReqStop},
        {"StopPlay", &Monster::StopPlay},
        {"OnAttackIndicatorFinished", &Monster::OnAttackIndicatorFinished},
        {"DieEnd", &Monster::DieEnd},
        {"Hit", &Monster::Hit},
    });
    return &table;
}

}  // namespace game
