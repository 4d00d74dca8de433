#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/common/GameObjectPool.h"

namespace game {

class GameUnit;
class RocketMissile;

// The rocket launcher of the scene: a small ring of rockets made once, handed out in turn.
// A sixth rocket in flight takes over the oldest one.
class WorldRaycastRocket : public engine::Behaviour {
public:
    static constexpr const char* ROCKET_PATH = "Effects/TraceGrenade";
    static constexpr int POOL_COUNT = 5;

    // The scene's launcher, or a new "WorldLaycastRocket" object carrying one.
    static WorldRaycastRocket* instance();

    GameObjectPool rocketPool;

    WorldRaycastRocket() { wantsUpdate_ = false; }

    // From the muzzle of the first weapon view found on `owner` or below it; the launched
    // rocket, or null without a muzzle or a rocket template.
    RocketMissile* FireRocket(GameUnit* owner, std::string_view code, glm::vec3 weaponDir, glm::vec3 vehicleDir);
    RocketMissile* FireRocket(GameUnit* owner, std::string_view code, glm::vec3 weaponDir, glm::vec3 vehicleDir,
                              bool sendDamage);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline WorldRaycastRocket* instance_ = nullptr;
};

}  // namespace game
