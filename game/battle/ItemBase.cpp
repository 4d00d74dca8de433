/*
 * Runs a pick-up as a small state machine, one step per frame while the battle is playing. Drop
 * launches it, UpdateDrop flies it to hover height, and UpdateIdle then sends it either to the
 * player (UpdateMove, which ends in ApplyEffect) or, once too old, below the floor (UpdateHide).
 * Both ways finish in End, which hands the object back to its pool, so the next Drop has to undo
 * what the last life left behind.
 */
#include "game/battle/ItemBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "game/battle/BattleManager.h"
#include "game/battle/PoolableObject.h"
#include "game/units/Player.h"

namespace game {

void ItemBase::Awake() {
    if (!rigidBody) rigidBody = GetComponent<engine::Rigidbody>();
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
    if (!tweenPos) tweenPos = GetComponent<engine::TweenPosition>();
}

void ItemBase::Start() {
    // The queue adds the way back after the template is built.
    poolableObject = GetComponent<PoolableObject>();
}

// The caller sets the position first. Collider, body, tween and onlyGravity are reset because a
// landed or collected item comes back with them changed.
void ItemBase::Drop(Player* target, glm::vec3 direction, float magnet) {
    player = target;
    dropDirection = direction;
    magnetDistance = magnet;
    if (boxCollider) boxCollider->SetEnabled(true);
    if (rigidBody) rigidBody->WakeUp();
    if (tweenPos) tweenPos->SetEnabled(false);
    gameObject()->SetActive(true);
    nowState = eState::Drop;
    dropSpeed = engine::Random::Range(8.0f, 12.0f);
    gravity = -engine::Random::Range(0.05f, 0.15f);
    onlyGravity = false;
}

void ItemBase::OnTriggerEnter(engine::Collider& other) {
    // The fling ran into level geometry: from here the item only falls.
    static const int level = engine::LayerMask::NameToLayer("Level");
    if (other.gameObject()->layer == level) onlyGravity = true;
}

void ItemBase::Update() {
    const BattleManager* bm = BattleManager::instance();
    if (!bm || !bm->onPlaying) return;
    const float dt = engine::Time::deltaTime;
    switch (nowState) {
        case eState::Drop: UpdateDrop(dt); break;
        case eState::Idle: UpdateIdle(); break;
        case eState::Move: UpdateMove(dt); break;
        case eState::Hide: UpdateHide(dt); break;
        case eState::End: break;
    }
}

// gravity is subtracted as a height per frame: starting at -0.1 it lifts the item by 0.1 in the
// first frame and reaches zero after about 0.2 seconds.
void ItemBase::UpdateDrop(float dt) {
    engine::Transform* t = transform();
    const glm::vec3 step = onlyGravity ? glm::vec3(0.0f) : dropDirection * dt * dropSpeed;
    // The vertical part is a step per frame: the item rises while gravity is negative, then falls.
    t->localPosition += glm::vec3(step.x, step.y - gravity, step.z);
    if (t->position().y <= kHoverLow) {
        if (boxCollider) boxCollider->SetEnabled(false);
        if (rigidBody) rigidBody->Sleep();
        if (tweenPos) {
            const glm::vec3 p = t->localPosition;
            tweenPos->from = {p.x, kHoverLow, p.z};
            tweenPos->to = {p.x, kHoverHigh, p.z};
            tweenPos->ResetToBeginning();
            tweenPos->PlayForward();
        }
        nowState = eState::Idle;
        droppedTime = engine::Time::time;
        return;
    }
    dropSpeed -= 10.0f * dt;
    gravity += 0.5f * dt;
}

// Reach is tested before age, so an item the player gets to at the tenth second still pays. The
// tween stops in both cases, since it would go on moving the item.
void ItemBase::UpdateIdle() {
    Player* target = player.Get();
    if (target) {
        const glm::vec3 d = target->transform()->position() - transform()->position();
        if (glm::dot(d, d) <= magnetDistance * magnetDistance) {
            nowState = eState::Move;
            transform()->SetParent(target->transform(), true);
            if (tweenPos) tweenPos->SetEnabled(false);
            return;
        }
    }
    if (engine::Time::time - droppedTime >= kLifeTime) {
        nowState = eState::Hide;
        if (tweenPos) tweenPos->SetEnabled(false);
    }
}

void ItemBase::UpdateMove(float dt) {
    engine::Transform* t = transform();
    engine::Camera* cam = engine::Camera::main();
    // Relative to the player the item now rides with: the way from the item to the camera.
    const engine::Transform* frame = t->parent();
    glm::vec3 eye = cam ? cam->transform()->position() : t->position();
    if (frame) eye = frame->InverseTransformPoint(eye);
    const glm::vec3 offset = eye - t->localPosition;
    // Half a unit away counts as collected, which also keeps normalize from a zero vector. Without
    // a main camera the offset is about zero and the item pays at once.
    if (glm::dot(offset, offset) <= 0.25f) {
        ApplyEffect();
        End();
        return;
    }
    t->localPosition += glm::normalize(offset) * kFlySpeed * dt;
}

void ItemBase::UpdateHide(float dt) {
    transform()->localPosition.y -= 2.0f * dt;
    // From a height of 1.1 at 2 units a second this takes about 1.05 seconds; ApplyEffect is not
    // called.
    if (transform()->localPosition.y < -1.0f) End();
}

void ItemBase::End() {
    nowState = eState::End;
    gameObject()->SetActive(false);
    // Start may not have filled this in yet, so look again; an item without a PoolableObject just
    // stays inactive.
    if (!poolableObject) poolableObject = GetComponent<PoolableObject>();
    if (poolableObject) poolableObject->ReturnToPool();
}

}  // namespace game
