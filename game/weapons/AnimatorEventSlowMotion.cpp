#include "game/weapons/AnimatorEventSlowMotion.h"

namespace game {

void AnimatorEventSlowMotion::PlaySlowMotion(int) {}
void AnimatorEventSlowMotion::OnPauseMotion(float) {}
void AnimatorEventSlowMotion::ForceResumeMotion() {}
void AnimatorEventSlowMotion::ResumeMotion() {}
const engine::MessageTable* AnimatorEventSlowMotion::Messages() const { return nullptr; }
engine::Animator* AnimatorEventSlowMotion::OwnAnimator() const { return nullptr; }

}  // namespace game
