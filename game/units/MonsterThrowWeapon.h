#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/units/Monster.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class GameUnit;

// A projectile thrown by a monster: flies in a straight, slightly falling line, hurts and
// pushes the player on contact, shatters on level geometry or when shot, and goes back to
// the projectile pool after use or after its life time.
class MonsterThrowWeapon : public engine::Behaviour {
public:
    static constexpr float LIFE_TIME = 5.0f;
    static int& UNIT_ID;
    static int& layer_Level;
    static int& layer_Player;

    engine::GameObject* thrownObject = nullptr;
    float speed = 20.0f;
    float gravityFactor = 0.0f;
    bool canBreak = true;
    int damage = 0;
    engine::Ref<engine::Transform> target;
    engine::Transform* cachedTransform = nullptr;
    engine::Ref<GameUnit> targetGameUnit;
    glm::vec3 dir{0.0f};
    // The thrower's listeners as they stood at the throw.
    Monster::OnEvent onAttackSuccess;

    void Fire(engine::Transform* target, glm::vec3 from, int damage, GameUnit* targetGameUnit,
              const Monster::OnEvent& onAttackSuccess);
    // Gunfire struck the projectile.
    void OnRayHit(glm::vec3 point);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    const engine::MessageTable* Messages() const override;

private:
    void ShotDown();
    void HitPlayer();
    void Break();
    void StopParticles();
    void ReturnToPool();
    engine::Routine LifeTime();

    engine::RoutineHandle lifeTime_;
    std::vector<engine::ParticleSystem*> particles_;  // reused so a hit does not allocate
};

}  // namespace game
