/*
 * Answers animation events by starting a shared slow-motion preset or by stopping this object's
 * animator and timing its return.
 */
#include "game/weapons/AnimatorEventSlowMotion.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/common/SlowMotion.h"

namespace game {

engine::Animator* AnimatorEventSlowMotion::OwnAnimator() const { return GetComponent<engine::Animator>(); }

void AnimatorEventSlowMotion::PlaySlowMotion(int index) {
    if (SlowMotion* slow = SlowMotion::instance()) slow->Play(index);
}

void AnimatorEventSlowMotion::OnPauseMotion(float duration) {
    if (engine::Animator* a = OwnAnimator()) a->speed = 0.0f;
    Invoke("ResumeMotion", duration);
}

void AnimatorEventSlowMotion::ResumeMotion() {
    // The speed goes to 1 whatever it was before the pause.
    if (engine::Animator* a = OwnAnimator()) a->speed = 1.0f;
}

void AnimatorEventSlowMotion::ForceResumeMotion() {
    // The pending timer must go first, or it would cut a later pause short: pause for 2 s, force
    // at 0.5 s, pause again at 1 s for 3 s, and the old timer would resume at 2 s instead of 4.
    CancelInvoke("ResumeMotion");
    ResumeMotion();
}

const engine::MessageTable* AnimatorEventSlowMotion::Messages() const {
    static const auto table = engine::MessageTable::Of<AnimatorEventSlowMotion>({
        {"PlaySlowMotion", &AnimatorEventSlowMotion::PlaySlowMotion},
        {"OnPauseMotion", &AnimatorEventSlowMotion::OnPauseMotion},
        {"ForceResumeMotion", &AnimatorEventSlowMotion::ForceResumeMotion},
        {"ResumeMotion", &AnimatorEventSlowMotion::ResumeMotion},
    });
    return &table;
}

}  // namespace game
