/*
 * Animates the player's body from its actual movement and runs its jumps, kicks and knock-back.
 * Update advances the scripted jump, then compares positions to set the walking values;
 * FixedUpdate works off a push. Kicks form a cycle: CheckForwardTarget or the button calls Kick,
 * the hit frame calls SetKickDamageToMonster, which schedules KickCoolTime, and that starts the
 * next check. onKick locks out a second kick meanwhile, and down_ keeps the cycle from restarting
 * between OnDie and StartPlay. The physical and the scripted jump keep separate state and both
 * land in OnCollisionEnter.
 */
#include "game/units/Player.h"

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"
#include "game/units/Monster.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/common/BattleEvents.h"
#include "game/common/ControlState.h"
#include "game/common/FirstPersonView.h"

namespace game {

namespace {

CharacterWeapon* PlayersWeapon() {
    BattleEvents* bm = BattleEvents::instance();
    return bm ? bm->characterWeapon() : nullptr;
}

}  // namespace

Player::Player()
    : layer_Enemy(engine::LayerMask::NameToLayer("Enemy")), layer_Level(engine::LayerMask::NameToLayer("Level")) {}

void Player::OnEnable() {
    GameUnit::OnEnable();
    // Without this the first SampleMovement would measure a step from whatever place prevPos held
    // before.
    prevPos = transform()->position();
    // Picked-up items ride under the player while they fly in.
    transform()->ReserveChildren(64);
}

void Player::SetRemoteDamage(std::string_view, int damage, eDamageArea) {
    BattleEvents* bm = BattleEvents::instance();
    if (bm && (bm->godMode || bm->invincibleMode)) return;
    if (health() <= 0) return;
    GameUnit::SetDamage(damage);
}

void Player::SetDamage() {
    if (animator) animator->SetTrigger("ReqHit");
}

void Player::SetBothFloat(std::string_view name, float value) {
    if (animator) animator->SetFloat(name, value);
    if (legAnimator) legAnimator->SetFloat(name, value);
}

void Player::SetBothTrigger(std::string_view name) {
    if (animator) animator->SetTrigger(name);
    if (legAnimator) legAnimator->SetTrigger(name);
}

void Player::SetBothBool(std::string_view name, bool value) {
    if (animator) animator->SetBool(name, value);
    if (legAnimator) legAnimator->SetBool(name, value);
}

void Player::SetMoveTargetValue(bool startMove) {
    // The grade is mapped so that 0 still gives a value above standing: 0 gives 1, 5 gives 5.5 and
    // 10 gives 10.
    SetBothFloat("Move", startMove ? UserInfo::instance().Speed_Grade / 10.0f * 9.0f + 1.0f : 0.0f);
}

void Player::Update() {
    if (jump_direction != 0) JumpProcess();
    SampleMovement();
}

// gravity serves as the current vertical speed. A move speed of 3 at 60 frames a second gives k =
// 1, and with the default fields the rise per frame shrinks from 0.1 to 0.097 to 0.094, until
// gravity is no longer positive and the fall begins. The fall has no floor of its own;
// OnCollisionEnter ends it.
void Player::JumpProcess() {
    const float k = BalanceManager::instance().nowPlayerMoveSpeed() * engine::Time::smoothDeltaTime * 20.0f;
    if (jump_direction == 1) {
        y += gravity * k;
        if (gravity <= 0.0f)
            jump_direction = 2;
        else
            gravity -= jump_accell * k;
    } else {
        y -= gravity * k;
        gravity += jump_accell * k;
    }
    glm::vec3 p = transform()->position();
    p.y = y;
    transform()->SetPosition(p);
}

void Player::SampleMovement() {
    const glm::vec3 now = transform()->position();
    glm::vec3 m = now - prevPos;
    m.y = 0.0f;
    const float moved = glm::length(m);
    // prevPos stays as it is on this path, so tiny drifts add up until they count.
    if (moved <= engine::Mathf::kEpsilon) {
        SetStopState();
        return;
    }
    const FirstPersonView* cam = FirstPersonView::instance();
    glm::vec3 c = (cam ? cam->transform() : transform())->forward();
    c.y = 0.0f;
    if (glm::length(c) > engine::Mathf::kEpsilon) {
        const glm::vec3 mn = m / moved;
        const glm::vec3 cn = glm::normalize(c);
        float a = engine::Mathf::Angle(mn, cn);
        const float s = glm::dot(glm::cross(cn, mn), glm::vec3(0.0f, 1.0f, 0.0f));
        // Widens the unsigned angle to a full circle. With the camera facing +z, a move to +x
        // gives s = 1, so 90 becomes 270 and moveDirection 0.75; a move to -x gives 0.25 and
        // straight back 0.5.
        if (a > 0.0f && a < 180.0f && s > 0.0f) a = 360.0f - a;
        SetBothFloat("moveDirection", a / 360.0f);
    }
    prevPos = now;
    if (moved < 0.01f) {
        SetStopState();
        return;
    }
    if (!onMoving) {
        onMoving = true;
        moveStateChangeDelay = 0.0f;
        return;
    }
    const float drag = ControlState::Current().dragValue * BalanceManager::instance().nowMoveSpeed();
    float v = drag;
    if (moveStateChangeDelay < kMoveRamp) {
        moveStateChangeDelay += engine::Time::deltaTime;
        // The factor 10 is 1 / kMoveRamp: after 0.05 s the value is at half of drag.
        v = drag * moveStateChangeDelay * 10.0f;
    }
    SetBothFloat("moveAcceleration", v);
}

void Player::SetStopState() {
    if (onMoving) {
        onMoving = false;
        moveStateChangeDelay = kMoveRamp;
        return;
    }
    float v = 0.0f;
    if (moveStateChangeDelay > 0.0f) {
        moveStateChangeDelay -= engine::Time::deltaTime;
        const float current = animator ? animator->GetFloat("moveAcceleration") : 0.0f;
        // Scales the value already reduced last frame, so it drops faster than a straight line:
        // from 1, with frames of 0.02 s, it goes 0.8, 0.48, 0.192. max catches the last step,
        // where the delay can fall below zero.
        v = std::max(0.0f, current * moveStateChangeDelay * 10.0f);
    }
    SetBothFloat("moveAcceleration", v);
}

void Player::JumpWithoutPhyX(bool isServerProcess) {
    jump_direction = 1;
    if (isServerProcess) return;
    SetBothTrigger("ReqJump");
    SetBothBool("boolLanding", false);
}

void Player::Jump() {
    // The count is refilled by a landing or by StartPlay, so a third jump in the air is ignored.
    if (jumpableCount <= 0) return;
    onJump = true;
    --jumpableCount;
    if (rigidbody) rigidbody->AddForce({0.0f, kJumpImpulse, 0.0f}, engine::ForceMode::Impulse);
    SetBothTrigger("ReqJump");
    SetBothBool("boolLanding", false);
}

void Player::Land() {
    SetBothTrigger("ReqLanding");
    SetBothBool("boolLanding", true);
}

void Player::OnCollisionEnter(engine::Collision& collision) {
    if (!BattleEvents::instance() || !collision.gameObject) return;
    // Brushing something on the way up is no landing, for either jump.
    if (onJump && rigidbody && rigidbody->velocity().y > 1.0f + std::numeric_limits<float>::min()) return;
    const int layer = collision.gameObject->layer;
    if (layer != layer_Level && layer != layer_Enemy) return;
    if (onJump) {
        onJump = false;
        jumpableCount = kJumps;
        // A jump trigger not yet consumed could start the jump animation after the landing.
        if (animator) animator->ResetTrigger("ReqJump");
        if (legAnimator) legAnimator->ResetTrigger("ReqJump");
        Land();
    }
    // A contact while still rising (1) doesn't end the scripted jump. y and gravity are reset
    // because the next jump starts from them.
    if (jump_direction == 2) {
        jump_direction = 0;
        y = y_base;
        gravity = jump_speed;
        Land();
    }
}

void Player::StartPlay() {
    if (animator) animator->SetTrigger("Reset");
    onKick = false;
    onJump = false;
    jumpableCount = kJumps;
    kickTargetMonster = nullptr;
    down_ = false;
    StartForwardCheck();
}

void Player::OnDie() {
    down_ = true;
    StopRoutine(forwardCheck_);
    forwardCheck_ = {};
}

void Player::StartForwardCheck() {
    StopRoutine(forwardCheck_);
    forwardCheck_ = StartRoutine(CheckForwardTarget());
}

engine::Routine Player::CheckForwardTarget() {
    // Each pass is one check; a kick ends the loop and its cool-down starts the next one.
    for (;;) {
        co_await engine::WaitForSeconds(kForwardCheckWait);
        CharacterWeapon* weapon = PlayersWeapon();
        if (weapon && weapon->OnNormalFire()) continue;
        // Counts passes without firing, not seconds: 3 holds the automatic kick back for three
        // passes of 0.3 s.
        if (weapon && weapon->kickDelayCount > 0) {
            weapon->kickDelayCount -= 1;
            continue;
        }
        if (!UserInfo::instance().useAutoKick || (weapon && weapon->zoom)) continue;
        Monster* target = GetForwardMonster();
        if (!target) continue;
        kickTargetMonster = target;
        forwardCheck_ = {};  // this check ends here
        // Kick stops whatever forwardCheck_ holds, which would be this running routine if the
        // handle weren't cleared first.
        Kick();
        co_return;
    }
}

Monster* Player::GetForwardMonster() const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    const engine::Ray ray =
        cam->ScreenPointToRay(glm::vec2(engine::Screen::width * 0.5f, engine::Screen::height * 0.5f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, kForwardReach, 1u << layer_Enemy) || !hit.collider) return nullptr;
    Monster* monster = hit.collider->GetComponentInParent<Monster>();
    return monster && !monster->isDead() ? monster : nullptr;
}

void Player::Kick() {
    if (onKick || down_) return;
    onKick = true;
    SetBothTrigger("ReqAttackNear");
    // An automatic kick has set its target already; a button kick looks for one now and may find
    // none.
    if (!kickTargetMonster) kickTargetMonster = GetForwardMonster();
    // The HUD's kick button shows the kick's count and cool-down.
    if (BattleEvents* bm = BattleEvents::instance()) bm->KickButtonUsed();
    // A kick from the button ends the running check: the cool-down starts the next one.
    StopRoutine(forwardCheck_);
    forwardCheck_ = {};
}

void Player::SetKickDamageToMonster() {
    float coolTime = kWhiffCoolTime;
    // The target can be gone by the hit frame; the kick then deals nothing and costs the fixed
    // kWhiffCoolTime.
    if (Monster* target = kickTargetMonster.Get()) {
        const UserInfo& user = UserInfo::instance();
        coolTime = user.kickCoolTime();
        if (BattleEvents* bm = BattleEvents::instance()) bm->SetKickDamageToMonster(target, user.kickDamage());
    }
    // Called by name, so the name must stay in Messages. Without this call onKick would block
    // further kicks until StartPlay.
    Invoke("KickCoolTime", coolTime);
    if (BattleEvents* bm = BattleEvents::instance()) bm->KickButtonCoolTime(coolTime);
}

void Player::KickCoolTime() {
    onKick = false;
    kickTargetMonster = nullptr;
    if (!down_) StartForwardCheck();
}

void Player::SetThrustState(float distance, glm::vec3 attackUnitPos) {
    glm::vec3 d = transform()->position() - attackUnitPos;
    d.y = 0.0f;
    const float len = glm::length(d);
    d = len > engine::Mathf::kEpsilon ? d / len : glm::vec3(0.0f);
    thrustTime = kThrustTime;
    // Speed times duration gives the distance: 0.1 units over 0.1 s is a speed of 1. A new push
    // replaces one still running.
    thrustVector = d * (distance / kThrustTime);
}

void Player::FixedUpdate() {
    if (thrustTime <= 0.0f) return;
    const float dt = engine::Time::fixedDeltaTime;
    transform()->Translate(thrustVector * dt);
    thrustTime -= dt;
}

const engine::MessageTable* Player::Messages() const {
    static const auto table = engine::MessageTable::Of<Player>({
        {"StartPlay", &Player::StartPlay},
        {"KickCoolTime", &Player::KickCoolTime},
        {"OnDie", &Player::OnDie},
    });
    return &table;
}

}  // namespace game
