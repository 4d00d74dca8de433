/*
 * Runs one pooled projectile from the throw to its return. Fire re-arms the object with new
 * damage, target and listeners and starts a life timer; Update then moves it along a fixed
 * direction. The flight ends in HitPlayer, Break or LifeTime, and each of them deactivates the
 * object before handing it to the pool, so Fire has to switch it on again. Awake must run before
 * Fire, since it caches the transform the other methods use.
 */
#include "game/units/MonsterThrowWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/BattleEvents.h"
#include "game/units/ThrowWeaponPool.h"
#include "game/common/WorldEffects.h"
#include "game/units/Player.h"

namespace game {

namespace {
int layer_PlayerValue = -1;
}  // namespace
int& MonsterThrowWeapon::layer_Player = layer_PlayerValue;

namespace {
int layer_LevelValue = -1;
}  // namespace
int& MonsterThrowWeapon::layer_Level = layer_LevelValue;

namespace {
int UNIT_IDValue = 100000;
}  // namespace
int& MonsterThrowWeapon::UNIT_ID = UNIT_IDValue;

namespace {
constexpr float kPushDistance = 0.1f;
constexpr int kShotDownScore = 5;
}  // namespace

void MonsterThrowWeapon::Awake() {
    cachedTransform = transform();
    layer_Level = engine::LayerMask::NameToLayer("Level");
    layer_Player = engine::LayerMask::NameToLayer("Player");
    onAttackSuccess.Reserve(4);  // each throw copies the thrower's listeners in
}

void MonsterThrowWeapon::Fire(engine::Transform* aim, glm::vec3 from, int dmg, GameUnit* unit,
                              const Monster::OnEvent& listeners) {
    SetEnabled(true);
    gameObject()->SetActive(true);
    damage = dmg;
    target = aim;
    targetGameUnit = unit;
    onAttackSuccess = listeners;
    cachedTransform->SetPosition(from);
    if (aim) cachedTransform->LookAt(aim->position());
    const glm::vec3 forward = cachedTransform->forward();
    // The aim's height is dropped and only gravityFactor makes the projectile fall. The vector
    // isn't normalized again: a forward of (0, -0.6, 0.8) without gravity leaves (0, 0, 0.8), so
    // speed 20 covers 16 units a second.
    dir = {forward.x, -gravityFactor, forward.z};
    // A timer left from an earlier throw would cut this flight short.
    StopRoutine(lifeTime_);
    lifeTime_ = StartRoutine(LifeTime());
}

void MonsterThrowWeapon::Update() { cachedTransform->localPosition += dir * speed * engine::Time::deltaTime; }

void MonsterThrowWeapon::OnTriggerEnter(engine::Collider& other) {
    if (!enabled()) return;
    const int layer = other.gameObject()->layer;
    if (layer == layer_Level) {
        // A projectile that can't break flies on until it meets the player or its time runs out.
        if (canBreak) Break();
    } else if (layer == layer_Player) {
        HitPlayer();
    }
}

void MonsterThrowWeapon::HitPlayer() {
    // One throw hurts once: a second contact finds the object inactive.
    if (!gameObject()->activeSelf()) return;
    const glm::vec3 at = cachedTransform->position();
    // Stopping the sequence before the object goes inactive: deactivation ends it anyway.
    StopRoutine(lifeTime_);
    lifeTime_ = {};
    gameObject()->SetActive(false);
    StopParticles();
    if (BattleEvents* bm = BattleEvents::instance()) {
        GameUnit* unit = targetGameUnit.Get();
        // If the target unit is gone or none was given, its id is reported as -1.
        bm->SetDamageToPlayer(UNIT_ID, unit ? unit->unitId : -1, damage);
        if (auto* player = dynamic_cast<Player*>(bm->GetLocalGameUnit())) player->SetThrustState(kPushDistance, at);
    }
    // Called before the return, because a pooled projectile may be thrown again and Fire replaces
    // the listeners.
    onAttackSuccess();
    ReturnToPool();
}

void MonsterThrowWeapon::OnRayHit(glm::vec3) { ShotDown(); }

// Whatever point the gunfire reports, the projectile shatters where it is.
void MonsterThrowWeapon::ShotDown() {
    if (!canBreak) return;
    if (BattleEvents* bm = BattleEvents::instance()) bm->IncreaseScore(kShotDownScore);
    Break();
}

void MonsterThrowWeapon::Break() {
    if (!gameObject()->activeSelf()) return;
    StopRoutine(lifeTime_);
    lifeTime_ = {};
    SetEnabled(false);
    gameObject()->SetActive(false);
    StopParticles();
    if (WorldEffects* effects = WorldEffects::instance())
        effects->PlayEffect("breakFlyweapon", cachedTransform->position(), {0.0f, 1.0f, 0.0f});
    ReturnToPool();
}

void MonsterThrowWeapon::StopParticles() {
    particles_.clear();
    GetComponentsInChildren(particles_, true);
    for (engine::ParticleSystem* p : particles_) p->Stop(false);
}

void MonsterThrowWeapon::ReturnToPool() {
    if (ThrowWeaponPool* pool = ThrowWeaponPool::instance()) pool->PushThrowWeapon(this);
}

engine::Routine MonsterThrowWeapon::LifeTime() {
    co_await engine::WaitForSeconds(LIFE_TIME);
    // Cleared first, so the next Fire doesn't try to stop a routine that has already ended.
    lifeTime_ = {};
    gameObject()->SetActive(false);
    ReturnToPool();
}

const engine::MessageTable* MonsterThrowWeapon::Messages() const {
    static const auto table = engine::MessageTable::Of<MonsterThrowWeapon>({
        {"OnRayHit", &MonsterThrowWeapon::ShotDown},
    });
    return &table;
}

}  // namespace game
