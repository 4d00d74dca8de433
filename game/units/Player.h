#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/common/GameUnit.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class Monster;

// The local player's body: the arms and legs follow the movement, two kinds of jump, the kick
// with its automatic trigger and cool-down, knock-back, damage and healing. It neither moves
// the player across the floor (the HUD does) nor aims (the camera does).
class Player : public GameUnit {
public:
    static constexpr float y_base = 1.0f;
    static constexpr int kJumps = 2;  // a double jump
    static constexpr float kJumpImpulse = 400.0f;
    static constexpr float kForwardCheckWait = 0.3f;
    static constexpr float kForwardReach = 2.0f;
    static constexpr float kWhiffCoolTime = 1.0f;
    static constexpr float kThrustTime = 0.1f;
    static constexpr float kMoveRamp = 0.1f;

    int layer_Enemy;
    int layer_Level;
    engine::Animator* animator = nullptr;     // the upper body (arms and weapon view); set in the template
    engine::Animator* legAnimator = nullptr;  // set in the template
    engine::Rigidbody* rigidbody = nullptr;   // set in the template
    bool onKick = false;
    bool onJump = false;
    int jumpableCount = kJumps;
    int jump_direction = 0;  // scripted jump: 0 on the ground, 1 rising, 2 falling
    float y = y_base;
    float gravity = 0.1f;
    float jump_speed = 0.1f;
    float jump_accell = 0.003f;
    engine::Ref<Monster> kickTargetMonster;
    float thrustTime = 0.0f;
    glm::vec3 thrustVector{0.0f};
    glm::vec3 prevPos{0.0f};
    bool onMoving = false;
    float moveStateChangeDelay = 0.0f;

    Player();

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    // A monster's hit; ignored in god or invincible mode and once the player is down.
    void SetRemoteDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType) override;
    // Explosions reach the player through SetRemoteDamage.
    void SetRemoteRangeDamage(std::string_view, int, eDamageArea) override {}
    void SetRangeDamage(std::string_view, int, eDamageArea, float) override {}
    using GameUnit::SetDamage;
    // The hit reaction of the arms.
    void SetDamage();
    void Recovery(int value) { AddHealth(value); }

    // The move joystick started or stopped.
    void SetMoveTargetValue(bool startMove);
    virtual void Jump();
    // The scripted jump; `isServerProcess` leaves the state machines alone.
    virtual void JumpWithoutPhyX(bool isServerProcess = false);
    void StartPlay();
    // The battle ended the run ("OnDie"): no kick starts any more, by the button or by itself; a
    // kick already under way still lands.
    void OnDie();
    void Kick();
    // The kick's hit frame.
    void SetKickDamageToMonster();
    void KickCoolTime();
    // Knock-back: slides `distance` away from `attackUnitPos` over 0.1 s.
    virtual void SetThrustState(float distance, glm::vec3 attackUnitPos);
    // The live monster within reach straight ahead of the camera, or none.
    Monster* GetForwardMonster() const;

    const engine::MessageTable* Messages() const override;

private:
    engine::Routine CheckForwardTarget();
    void StartForwardCheck();
    void JumpProcess();
    void SampleMovement();
    void SetStopState();
    void SetBothFloat(std::string_view name, float value);
    void SetBothTrigger(std::string_view name);
    void SetBothBool(std::string_view name, bool value);
    void Land();

    engine::RoutineHandle forwardCheck_{};
    bool down_ = false;  // until the next start of play
};

}  // namespace game
