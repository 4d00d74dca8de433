#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/common/SmoothFloat.h"
#include "game/data/DataTableMonster.h"
#include "game/common/GameUnit.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
class GameObject;
class Prefab;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class DamageObject;

// One pooled monster: walks to the player, turns its head to the camera, attacks in reach,
// freezes and staggers when hit, loses and regains its shield, dies with a push-back and hands
// itself back to the spawner. The animation state machine is driven through named parameters;
// the clips call back at their marked frames (Attack, Hide, ShieldUp, ReqStop, StopPlay, ...).
class Monster : public GameUnit {
public:
    enum class AttackType { Close = 0, Throw = 1, Magic = 2, Trap = 3 };

    // Listener lists: told in the order added.
    using OnDead = engine::Signal<Monster*>;
    using OnDeadFinished = engine::Signal<Monster*>;
    using OnEvent = engine::Signal<>;

    // A float parameter of the state machine set to a random value in [minValue, maxValue]
    // when the monster is created, so a crowd does not move in step.
    struct AnimatorInitialValue {
        std::string name;
        float minValue = 0.0f;
        float maxValue = 0.0f;
        float value() const;
    };

    // What a monster template's state machine must offer (content checks read these too).
    static constexpr std::array<std::string_view, 4> ANIMATOR_FLOATS = {"DirectionX", "Move", "Attacking", "StateDie"};
    static constexpr std::array<std::string_view, 10> ANIMATOR_TRIGGERS = {"Reset",          "ReqHit",
                                                                           "ReqShortGroggy", "ReqHitGroggy",
                                                                           "ReqShieldUp",    "ReqDie",
                                                                           "ReqAttack",      "ReqMove",
                                                                           "ReqStop",        "ReqStopLv"};
    static constexpr std::array<std::string_view, 2> ANIMATOR_STATES = {"Spawn", "StopLv02"};

    static constexpr float FREEZE_TIME = 0.3f;
    static constexpr float FREEZE_EASE_TIME = 0.05f;
    static constexpr float THRUST_TIME = 0.1f;
    static constexpr float THROW_ANGLE_LIMIT = 20.0f;

    engine::Animator* animator = nullptr;
    engine::CharacterController* characterController = nullptr;
    engine::Ref<engine::Transform> moveTarget;
    engine::Ref<engine::Transform> lookAt;
    engine::Transform* fireNode = nullptr;
    engine::Transform* bodyNode = nullptr;
    engine::Transform* headNode = nullptr;
    engine::SkinnedMeshRenderer* meshRenderer = nullptr;
    std::shared_ptr<const engine::Prefab> attackPrefab;
    AttackType attackType = AttackType::Close;
    float attackDistance = 1.0f;
    float attackDelay = 2.0f;
    bool useShield = true;
    float weight = 3.0f;
    float distanceFromTarget = 1000.0f;
    bool isAttackDelay = false;
    bool hideState = false;
    bool nowAttack = false;
    bool onFreeze = false;
    std::vector<engine::Collider*> colliders;
    std::vector<DamageObject*> damageObjectArr;
    OnDead onDead;
    OnDeadFinished onDeadFinished;
    OnEvent onAttackSuccess;
    SmoothFloat freezeMultiply{1.0f};
    float moveSpeedMultiply = 1.0f;
    engine::GameObject* attackIndicator = nullptr;
    engine::Ref<engine::Transform> throwTarget;
    engine::Ref<GameUnit> attackTarget;
    const DataTableMonster::Row* rowMonster = nullptr;
    std::vector<AnimatorInitialValue> animatorInitialValue;
    bool isUpdateFrameMove = false;
    float moveDeltaTime = 0.0f;
    std::optional<float> shieldRechargeDelay;
    float thrustTime = 0.0f;
    glm::vec3 thrustVector{0.0f};
    float gravity = 0.0f;
    std::string code;
    float moveSpeed = 0.0f;
    int damage = 0;
    engine::Transform* cachedTransform = nullptr;

    Monster();
    ~Monster() override;

    // The row's name and prefab (the pool key); empty before the first respawn.
    const std::string& GetName() const;
    const std::string& GetPrefabName() const;

    // Called by the spawner once it has armed the monster from `row`.
    virtual void Respawn(glm::vec3 position, const DataTableMonster::Row& row);
    // Stage end: stop at once, the animation decides the rest.
    void StopLvImmediately();
    // Still rising out of the ground or stopped by the stage end (aim assist skips it).
    bool IsSpawning() const;
    void SetTarget(engine::Transform* moveTarget, engine::Transform* lookAt);
    void SetAttackTarget(GameUnit* target, engine::Transform* throwTarget);

    // Damage, shield and death rules.
    void SetRemoteDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType) override;
    void SetRemoteRangeDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType) override;
    // A hit reaction without freeze; no damage.
    void SetRangeDamage(std::string_view weaponCode, int damage, eDamageArea hitAreaType, float range) override;
    // After a kick that did not kill; `breakShield` when the kick emptied the shield.
    void SetKickedState(bool breakShield);
    // Dies on the spot as an ordinary (non-head) death.
    void KillMe();
    virtual void setDeadState(bool isHeadshot, int stateDie);
    // Shield listener added at respawn: an empty shield staggers the monster. It hears the
    // current shield at once, so a monster without shield points gets "ReqHitGroggy" at every
    // respawn; its state machine decides whether that shows while it rises.
    void EventShield(int health, int maxHealth);
    void MakeShieldListener();

    // Animation events, called by the clips at their marked frames.
    void Attack(std::string_view type);
    void Hide();
    void ShieldUp();
    void ReqStop();
    void StopPlay();
    void OnAttackIndicatorFinished();
    void DieEnd() {}
    void Hit() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    const engine::MessageTable* Messages() const override;

protected:
    // The melee strike at the strike frame; misses when the player has left reach.
    virtual void CloseAttack();
    void ProcessAttack();
    void AttackImmediately();
    void StartAttackDelay(float delay);
    void HitReaction(float freezeTime, bool shortGroggy);
    void StartFreeze(float freezeTime);
    void DamageProcess(int damage, eDamageArea area, bool explosion, bool shortGroggy);
    void StartShieldRecharge();
    void PushBack();

private:
    void AttackEvent();
    void UpdateLookAt();
    void Move();
    void SnapToGround(glm::vec3& position) const;
    void FaceMoveTarget();
    glm::vec3 ToMoveTarget();

    engine::Routine AttackDelayRoutine(float delay);
    engine::Routine FreezeRoutine(float freezeTime);
    engine::Routine ShieldRechargeRoutine(float delay);

    engine::RoutineHandle attackDelayRoutine_;
    engine::RoutineHandle freezeRoutine_;
    engine::RoutineHandle shieldRechargeRoutine_;
    // Made once: a respawn subscribes it again without allocating.
    std::shared_ptr<const GameUnitHealth::EventHealthDelegate> shieldListener_;
};

}  // namespace game
