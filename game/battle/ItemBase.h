#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider;
class Rigidbody;
class TweenPosition;
}  // namespace engine

namespace game {

class Player;
class PoolableObject;

// A pick-up scattered by a monster killed by a head shot or a kick: it flies out from the body,
// settles to hover above the floor, flies to the camera once the player is within its magnet
// distance and pays out; left alone for 10 seconds it sinks away. Items freeze while the battle
// is not playing. Each kind says what it pays.
class ItemBase : public engine::Behaviour {
public:
    enum class eState { Drop = 0, Idle = 1, Move = 2, Hide = 3, End = 4 };

    static constexpr float kHoverLow = 1.1f;
    static constexpr float kHoverHigh = 1.3f;
    static constexpr float kLifeTime = 10.0f;
    static constexpr float kFlySpeed = 15.0f;

    engine::Rigidbody* rigidBody = nullptr;
    engine::BoxCollider* boxCollider = nullptr;
    engine::TweenPosition* tweenPos = nullptr;
    engine::Ref<Player> player;
    float magnetDistance = 0.0f;
    eState nowState = eState::End;
    glm::vec3 dropDirection{0.0f, 0.0f, 1.0f};
    float dropSpeed = 0.0f;
    float gravity = 0.0f;
    bool onlyGravity = false;
    float droppedTime = 0.0f;
    PoolableObject* poolableObject = nullptr;

    void Drop(Player* target, glm::vec3 direction, float magnet);
    // What picking the item up gives.
    virtual void ApplyEffect() = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void UpdateDrop(float dt);
    void UpdateIdle();
    void UpdateMove(float dt);
    void UpdateHide(float dt);
    void End();
};

}  // namespace game
