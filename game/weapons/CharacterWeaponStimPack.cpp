/*
 * Runs the stim pack's boost in two stages. StartStimPack stores the callbacks and the duration
 * and asks for the animation; SkillStim then applies the boosts and starts five routines, which
 * wait out the same time and undo them. StimBoost serves rates that one function switches on and
 * off, StimEnd the shared battle state and the end callback.
 */
#include <utility>

#include "engine/anim/Animator.h"
#include "game/common/BattleEvents.h"
#include "game/common/SlowMotion.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"
#include "game/weapons/CharacterWeapon.h"

namespace game {

namespace {
constexpr int kStimSlowMotion = 0;
constexpr int kStimKickDelay = 3;  // automatic-kick checks skipped while the boost starts
}  // namespace

void CharacterWeapon::StartStimPack(SkillEvent _startStimPackEvent, SkillEvent _endStimPackEvent, float lifeTime) {
    if (playerDown_) return;
    startStimPackEvent = std::move(_startStimPackEvent);
    endStimPackEvent = std::move(_endStimPackEvent);
    stimpackLifeTime = lifeTime;
    if (animator) animator->SetTrigger("ReqSkillStim");
    BattleEvents* bm = BattleEvents::instance();
    // The delay goes to the battle's weapon component, which need not be this one; this one is the
    // fallback.
    CharacterWeapon* weapon = bm ? bm->characterWeapon() : nullptr;
    (weapon ? weapon : this)->kickDelayCount = kStimKickDelay;
}

void CharacterWeapon::SkillStim() {
    const float life = stimpackLifeTime;
    const UserInfo& user = UserInfo::instance();
    const float damage = user.stimpackDamageRate(), plus = user.stimpackRatePlus(), minus = user.stimpackRateMinus();
    SlowMotion::instance()->Play(kStimSlowMotion);

    // Each restore is absolute: a second boost inside the first ends with the first one.
    StartRoutine(StimBoost([this, damage](bool on) { damageRate = on ? damage : 1.0f; }, life));
    StartRoutine(StimBoost(
        [this, plus](bool on) {
            if (animator) animator->speed = on ? plus : 1.0f;
        },
        life));
    // Scales the spread of the rays and of the crosshair alike.
    StartRoutine(StimBoost([this, minus](bool on) { accuracyRate = on ? minus : 1.0f; }, life));
    StartRoutine(StimBoost(
        [this, plus, minus](bool on) {
            recoilRate = on ? minus : 1.0f;
            recoilRecoveryRate = on ? plus : 1.0f;
        },
        life));

    BalanceManager::instance().moveSpeedRate = plus;
    // Also stops TakeBullet from counting rounds.
    if (BattleEvents* bm = BattleEvents::instance()) bm->invincibleMode = true;
    StartRoutine(StimEnd(life));
    if (startStimPackEvent) startStimPackEvent();
}

// The function is taken by value: the coroutine keeps its own copy across the wait, where a
// reference to the caller's temporary would dangle.
engine::Routine CharacterWeapon::StimBoost(std::function<void(bool)> apply, float seconds) {
    apply(true);
    co_await engine::WaitForSeconds(seconds);
    apply(false);
}

engine::Routine CharacterWeapon::StimEnd(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Looked up anew, since the battle may have ended during the wait.
    if (BattleEvents* bm = BattleEvents::instance()) bm->invincibleMode = false;
    BalanceManager::instance().moveSpeedRate = 1.0f;
    if (endStimPackEvent) endStimPackEvent();
}

}  // namespace game
