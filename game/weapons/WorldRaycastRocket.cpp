/*
 * Launches rockets for a unit: it finds the muzzle of the unit's weapon view, takes a rocket from
 * the pool, switches it on and hands it the launch data. Awake both fills the pool and registers
 * the component for instance(), so a launch depends on Awake having run.
 */
#include "game/weapons/WorldRaycastRocket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/common/GameUnit.h"
#include "game/weapons/RocketMissile.h"
#include "game/weapons/WeaponEventNode.h"

namespace game {

WorldRaycastRocket* WorldRaycastRocket::instance() {
    if (instance_) return instance_;
    return engine::GameObject::Create("WorldLaycastRocket")->AddComponent<WorldRaycastRocket>();
}

void WorldRaycastRocket::Awake() {
    instance_ = this;
    rocketPool.Init(POOL_COUNT, ROCKET_PATH, transform());
}

void WorldRaycastRocket::OnDestroy() {
    // A second launcher's Awake replaces the pointer, so an older one destroyed later must leave
    // it alone.
    if (instance_ == this) instance_ = nullptr;
}

RocketMissile* WorldRaycastRocket::FireRocket(GameUnit* owner, std::string_view code, glm::vec3 weaponDir,
                                              glm::vec3 vehicleDir) {
    return FireRocket(owner, code, weaponDir, vehicleDir, true);
}

RocketMissile* WorldRaycastRocket::FireRocket(GameUnit* owner, std::string_view code, glm::vec3 weaponDir,
                                              glm::vec3 vehicleDir, bool sendDamage) {
    const WeaponEventNode* node = owner ? owner->GetComponentInChildren<WeaponEventNode>(true) : nullptr;
    const engine::Transform* muzzle = node ? node->muzzleNode.Get() : nullptr;
    // Checked before the pool is asked, so a launch without a muzzle uses up no rocket's turn.
    if (!muzzle) return nullptr;
    engine::GameObject* go = rocketPool.Get();
    RocketMissile* rocket = go ? go->GetComponent<RocketMissile>() : nullptr;
    if (!rocket) return nullptr;
    go->SetActive(true);
    rocket->FireRocket(owner, code, sendDamage, muzzle->position(), weaponDir, vehicleDir);
    return rocket;
}

}  // namespace game
