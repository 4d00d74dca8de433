#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}

namespace game {

// Animation events that bend time: a slow-motion preset, or a pause of this object's own
// animation for a while.
class AnimatorEventSlowMotion : public engine::Behaviour {
public:
    AnimatorEventSlowMotion() { wantsUpdate_ = false; }

    void PlaySlowMotion(int index);
    // Stops the own animation and resumes it after `duration` seconds of game time.
    void OnPauseMotion(float duration);
    void ForceResumeMotion();
    void ResumeMotion();

    const engine::MessageTable* Messages() const override;

private:
    engine::Animator* OwnAnimator() const;
};

}  // namespace game
