#pragma once
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"

namespace engine {

// Animates a value from a start to an end over `duration` seconds after `delay`. Runs while
// enabled, in game time (stopped by time scale 0, slowed by smaller scales) unless
// ignoreTimeScale is set. PlayForward / PlayReverse enable it and set the direction;
// ResetToBeginning rewinds to the start of the current direction.
class UITweener : public Behaviour {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };

    Method method = Method::Linear;
    Style style = Style::Once;
    float delay = 0;
    float duration = 1;
    bool ignoreTimeScale = false;
    int tweenGroup = 0;

    // Fired once each time a Once tween reaches its end (either direction).
    Signal<> onFinished;

    float tweenFactor() const { return factor_; }
    void SetTweenFactor(float f);
    bool isForward() const { return forward_; }

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle() { Play(!forward_); }
    void ResetToBeginning();
    // Each tween from its start, forward (a replayed effect).
    static void PlayAllFromStart(std::span<UITweener* const> tweens);
    // Applies the value at factor f (0 = from, 1 = to) through the easing method.
    void Sample(float factor, bool isFinished);

    // The tween whose onFinished is firing.
    static inline UITweener* current = nullptr;

    void Update() override;

protected:
    virtual void OnUpdate(float factor, bool isFinished) = 0;

private:
    float factor_ = 0;
    bool forward_ = true;
    bool started_ = false;
    float delayLeft_ = 0;
};

}  // namespace engine
