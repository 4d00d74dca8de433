#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/DataTableWeapon.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class GameUnit;

// One rocket of the launcher's pool: leaves along the view, sinks a little more every frame,
// and blows up on the first trigger contact with anything but whoever fired it. A rocket that
// meets nothing bursts harmlessly at the end of its life time.
class RocketMissile : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rocketObject;  // the visible body
    float speed = 50.0f;
    float lifeTime = 1.0f;
    float gravityFactor = 0.1f;
    float gravity = 0.0f;  // drop per frame, units
    bool isEnable = false;
    float elapsedTime = 0.0f;
    glm::vec3 rocketPosition{0.0f};
    glm::vec3 direction{0.0f};  // velocity, units per second
    engine::Ref<GameUnit> owner;
    std::string weaponCode;
    bool sendDamage = true;
    const DataTableWeapon::Row* weaponData = nullptr;

    RocketMissile();

    void FireRocket(GameUnit* owner, std::string_view weaponCode, bool sendDamage, glm::vec3 pos, glm::vec3 dir,
                    glm::vec3 vehicleDir);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Burst();
    void PlayParticles(bool play);

    engine::Collider* trigger_ = nullptr;
    std::vector<engine::ParticleSystem*> particles_;  // collected once: a launch does not allocate
};

}  // namespace game
