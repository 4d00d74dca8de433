/*
 * Turns trigger input into shots, damage and recoil. SetFireBegin and SetFireEnd lead through Fire
 * to updateFire, which limits the rate, and SetFire, which only asks the animator for an attack.
 * WeaponFire later spends the round and either launches a rocket at once or raises isWeaponFired,
 * on which LateUpdate casts the rays and adds recoil. Update repeats held fire and lets recoil and
 * spread settle between shots.
 */
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/common/BattleEvents.h"
#include "game/common/FirstPersonView.h"
#include "game/common/DamageObject.h"
#include "game/common/GameUnit.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "game/weapons/CrossHair.h"
#include "game/weapons/WorldLaycast.h"
#include "game/weapons/WorldRaycastRocket.h"

namespace game {

namespace {

bool SingleShot(const CharacterWeaponData* w) {
    return w && w->weaponData && (w->weaponData->type() == "SG" || w->weaponData->type() == "SR");
}

}  // namespace

float CharacterWeapon::AnimFloat(std::string_view name) const { return animator ? animator->GetFloat(name) : 0.0f; }

glm::vec3& CharacterWeapon::RecoilAngles() { return fpsCamera ? fpsCamera->recoilAngles : ownRecoil_; }

bool CharacterWeapon::OnNormalFire() const { return SingleShot(currentWeapon) ? sgStartFire : isFire; }

void CharacterWeapon::SetFireBegin() {
    if (playerDown_) return;
    if (SingleShot(currentWeapon)) {
        sgStartFire = AnimFloat("AttackNear") > 0.0f;  // armed; the shot leaves on release
        return;
    }
    Fire();
}

// For single-shot weapons the release is the shot, and a release that was never armed does
// nothing. Fire leaves isFire true when it may shoot, so it is cleared last; otherwise Update
// would go on repeating the shot.
void CharacterWeapon::SetFireEnd() {
    if (SingleShot(currentWeapon)) {
        if (!sgStartFire) return;
        sgStartFire = false;
        Fire();
    }
    isFire = false;
}

void CharacterWeapon::OnDie() {
    playerDown_ = true;
    isFire = false;
    sgStartFire = false;  // released by the game-over path, it would go off
}

void CharacterWeapon::Fire() {
    if (AnimFloat("AttackNear") > 0.0f) {
        isFire = true;
        updateFire(true);
    } else {
        isFire = false;
    }
}

void CharacterWeapon::updateFire(bool updateLastFireTimeByForce) {
    // A time scale of zero has to leave here, before it becomes a divisor.
    if (!currentWeapon || engine::Time::timeScale == 0.0f) return;
    // Real time stretched by slow motion: the rate stays constant in game time.
    const float interval = currentWeapon->fire_interval / engine::Time::timeScale;
    const float now = engine::Time::realtimeSinceStartup;
    if (now - lastFireTime <= interval) return;
    // Held fire advances by whole intervals so that frame length does not slow it: with interval
    // 0.1 and a last shot at 10.00, a frame at 10.13 stores 10.10. A fresh press stores the
    // present time, or a long pause would be followed by overdue shots.
    lastFireTime = updateLastFireTimeByForce ? now : lastFireTime + interval;
    if (SetFire()) recoilRecoveryVel = 0.0f;
}

bool CharacterWeapon::SetFire() {
    if (ReloadingInView() || onChanging) return false;
    if (currentWeapon->bullet > 0 && animator) animator->SetTrigger("ReqAttack");
    return true;
}

void CharacterWeapon::WeaponFire(std::string_view type) {
    if (!currentWeapon) return;
    TakeBullet();
    if (type.empty()) {
        isWeaponFired = true;
    } else if (type == "Rocket") {
        currentWeapon->gameObject()->SendMessage("OnFire");
        if (currentWeapon->weaponData) {
            const engine::Camera* world = mainCamera.Get();
            const glm::vec3 aim = world ? world->transform()->forward() : transform()->forward();
            WorldRaycastRocket::instance()->FireRocket(GetComponentInParent<GameUnit>(),
                                                       currentWeapon->weaponData->code(), aim, transform()->forward());
        }
        updateFireRecoilAndAccuracy();
    }
}

void CharacterWeapon::LateUpdate() {
    if (!isWeaponFired || !currentWeapon || !currentWeapon->weaponData) return;
    isWeaponFired = false;
    // Rays go first, so a shot is cast with the spread from before its own increase. A kill in
    // here can take the weapon away, hence the second check below.
    CastShotRays();
    if (currentWeapon) currentWeapon->gameObject()->SendMessage("OnFire");
    updateFireRecoilAndAccuracy();
    RefreshReloadAlert();
}

void CharacterWeapon::CastShotRays() {
    if (!currentWeapon || !currentWeapon->weaponData) return;
    // The same product goes to the crosshair in Update, so the bars follow the spread used here.
    worldRaycast->accuracy = accuracyRate * accuracy;
    const float range = currentSlot == eWeaponSlot::SubWeapon ? subWeaponFireRange : weaponFireRange;
    const int pellets = currentWeapon->weaponData->oneshot();
    for (int i = 0; i < pellets && currentWeapon; ++i)
        if (worldRaycast->CastFromCamera(raycastLayerMask, range)) SetDamageProcess(worldRaycast->hitList);
}

// Small cache indexed by the collider's address, which spares the component searches on repeated
// hits. The mask needs the size of parts_ to be a power of two: with 64 slots, address 0x1230
// gives 0x123, then slot 35. Colliders sharing a slot replace each other, so use the reference
// before the next call.
const CharacterWeapon::PartOf& CharacterWeapon::Lookup(engine::Collider* collider) {
    PartOf& slot = parts_[(reinterpret_cast<uintptr_t>(collider) >> 4) & (parts_.size() - 1)];
    if (slot.collider.Get() != collider) {
        slot.collider = collider;
        slot.unit = collider->GetComponentInParent<GameUnit>();
        slot.part = collider->GetComponent<DamageObject>();
    }
    return slot;
}

void CharacterWeapon::SetDamageProcess(const std::vector<engine::RaycastHit>& hits) {
    attackedGameUnit.clear();
    const int p = std::max(1, currentWeapon->weaponData->penet());
    int k = 0;
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        const PartOf& of = Lookup(hit.collider);
        GameUnit* unit = of.unit.Get();
        if (unit) {
            // One collider per unit and pellet: a second body part of the same unit is passed over.
            if (std::find(attackedGameUnit.begin(), attackedGameUnit.end(), unit) != attackedGameUnit.end()) continue;
            attackedGameUnit.push_back(unit);
        }
        // The weight falls with each counted hit: for p = 3 it is 1, 2/3, then 1/3. A hit without
        // a unit, such as a wall, uses up a step as well.
        SetDamage(hit, unit, of.part.Get(), float(p - k) / float(p));
        if (++k >= p) break;
        if (!currentWeapon) break;  // a kill may have ended the stage and the weapon with it
    }
    attackedGameUnit.clear();
}

void CharacterWeapon::SetDamage(const engine::RaycastHit& hit, GameUnit* unit, DamageObject* part, float weight) {
    engine::GameObject* go = hit.collider->gameObject();
    if (!unit || go->layer != layer_Enemy) return;
    float d = nowWeaponDamage * damageRate * weight;
    const DataTableWeapon::Row& row = *currentWeapon->weaponData;
    if (part) {
        d *= part->damageWeight;
        GameUnit::eDamageArea area = GameUnit::eDamageArea::UNKNOWN;
        switch (part->part) {
            case DamageObject::Part::Head:
                area = GameUnit::eDamageArea::HEAD;
                d *= row.weight_head();
                break;
            case DamageObject::Part::Body:
                area = GameUnit::eDamageArea::BODY;
                d *= row.weight_body();
                break;
            case DamageObject::Part::Leg:
                area = GameUnit::eDamageArea::BODY;
                d *= row.weight_leg();
                break;
            case DamageObject::Part::Vehicle:
                area = GameUnit::eDamageArea::VEHICLE;
                d *= row.weight_vehicle();
                break;
        }
        if (BattleEvents* bm = BattleEvents::instance()) {
            // The conversion to int cuts the fraction: a base of 100 at weight 2/3, with the other
            // factors at 1, reports 66.
            BattleEvents::DamageInfo info(bm->GetLocalSession(), unit->unitId, row.code(), int(d), area,
                                          unit->transform(), hit.point);
            bm->SetDamage(info);
        }
        if (crossHair) crossHair->PlayHit();
    }
    glm::vec3 point = hit.point;
    go->SendMessage("OnRayHit", point);
}

void CharacterWeapon::updateFireRecoilAndAccuracy() {
    if (!currentWeapon || !currentWeapon->weaponData) return;
    const DataTableWeapon::Row& row = *currentWeapon->weaponData;
    glm::vec3& recoil = RecoilAngles();
    if (engine::Random::Range(0, 2) == 0)
        recoil.y += row.recoil_right() * recoilRate;
    else
        recoil.y -= row.recoil_left();  // the leftward kick is not scaled
    recoil.x -= row.recoil_up() * recoilRate;
    // Up is negative x, so max is what limits the climb: at -4.5 with a kick of 1 and a limit of
    // 5, x stops at -5. The sideways kick has no limit here.
    recoil.x = std::max(recoil.x, -(row.recoil_max() * recoilRate));
    accuracy += row.spread_inc();
}

// Pulls the angles straight back to zero with constant acceleration g. From rest with g = 100 and
// dt = 0.1 the first step is 0.5 and the speed becomes 10, so the next step is 1.5. A step that
// covers all that remains gives exactly zero instead of overshooting.
void CharacterWeapon::UpdateRecoilRecovery(float dt) {
    glm::vec3& recoil = RecoilAngles();
    const float length = glm::length(recoil);
    if (length == 0.0f || !currentWeapon->weaponData) return;
    const float g = currentWeapon->weaponData->recoil_recovery() * recoilRecoveryRate;
    const float s = recoilRecoveryVel * dt + dt * dt * g * 0.5f;
    recoilRecoveryVel += g * dt;
    recoil = s >= length ? glm::vec3(0.0f) : recoil - recoil / length * s;
}

void CharacterWeapon::UpdateAccuracy(float dt) {
    if (!currentWeapon->weaponData) return;
    if (zoom && currentWeapon->weaponZoomInData) {
        accuracy = float(currentWeapon->weaponZoomInData->accuracy());
    } else {
        const float rest = float(currentWeapon->weaponData->accuracy());
        // With rest 10, accuracy 20, dt 0.02 and spread_dec 5 the step is 0.1 and accuracy becomes
        // 19. The cap at 1 keeps a long frame from jumping past rest.
        accuracy += (rest - accuracy) * std::min(1.0f, dt * currentWeapon->weaponData->spread_dec());
    }
}

void CharacterWeapon::Update() {
    if (!currentWeapon) return;
    const float dt = engine::Time::deltaTime;
    AutoReload();
    UpdateZoom(dt);
    // UpdateZoom may have just fired through its countdown; lastFireTime is then current, so this
    // call finds the interval not yet over and adds no second shot.
    if (isFire) updateFire(false);
    UpdateRecoilRecovery(dt);
    UpdateAccuracy(dt);
    if (crossHair) crossHair->SetAccuracy(accuracy * accuracyRate);
    onInterval = !FireIntervalElapsed();
}

}  // namespace game
