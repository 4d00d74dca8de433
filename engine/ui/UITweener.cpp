/*
 * Advances a linear factor between 0 and 1 each frame, shapes it with an easing curve and passes
 * the result to the derived class's OnUpdate. Style decides what happens at the ends: wrap, turn
 * round, or finish and disable. started_ marks whether the delay has been loaded for the current
 * run.
 */
#include "engine/ui/UITweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Four parabolas that meet at 1, each with a shallower dip: 0, 0.75, 0.9375, 0.984375.
float Bounce(float v) {
    auto part = [](float x, float offset, float base) { return 7.5625f * (x - offset) * (x - offset) + base; };
    if (v < 1 / 2.75f) return 7.5625f * v * v;
    if (v < 2 / 2.75f) return part(v, 1.5f / 2.75f, 0.75f);
    if (v < 2.5f / 2.75f) return part(v, 2.25f / 2.75f, 0.9375f);
    return part(v, 2.625f / 2.75f, 0.984375f);
}

float Ease(UITweener::Method m, float f) {
    constexpr float pi2 = 6.2831853f;
    switch (m) {
        case UITweener::Method::Linear: return f;
        // The argument is a quarter turn times the factor: at 0.5, EaseIn gives about 0.29 and
        // EaseOut about 0.71.
        case UITweener::Method::EaseIn: return 1 - std::sin(0.5f * pi2 * 0.5f * (1 - f));
        case UITweener::Method::EaseOut: return std::sin(0.5f * pi2 * 0.5f * f);
        case UITweener::Method::EaseInOut: {
            float v = f - std::sin(f * pi2) / pi2;
            return std::clamp(v, 0.0f, 1.0f);
        }
        case UITweener::Method::BounceIn: return 1 - Bounce(1 - f);
        case UITweener::Method::BounceOut: return Bounce(f);
    }
    return f;
}
}  // namespace

void UITweener::SetTweenFactor(float f) {
    factor_ = std::clamp(f, 0.0f, 1.0f);
    Sample(factor_, false);
}

void UITweener::Play(bool forward) {
    forward_ = forward;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = forward_ ? 0.0f : 1.0f;
    Sample(factor_, false);
}

void UITweener::PlayAllFromStart(std::span<UITweener* const> tweens) {
    for (UITweener* t : tweens) {
        // Direction first, because ResetToBeginning picks its end from forward_.
        t->PlayForward();
        t->ResetToBeginning();
    }
}

void UITweener::Sample(float factor, bool isFinished) {
    float f = std::clamp(factor, 0.0f, 1.0f);
    OnUpdate(Ease(method, f), isFinished);
}

void UITweener::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // With 0.010 s of delay left and a 0.016 s frame, 0.006 s goes into the animation, so no
        // time is lost.
        dt = -delayLeft_;  // the part of this frame after the delay
        delayLeft_ = 0;
    }
    float step = duration > 0 ? dt / duration : 1.0f;
    factor_ += forward_ ? step : -step;

    if (style == Style::Loop) {
        // Keeps the overshoot: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75. Exactly 1
        // stays, so the end value can show.
        if (factor_ > 1) factor_ -= std::floor(factor_);
        if (factor_ < 0) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1) {
            // Reflects the overshoot: 1.2 becomes 0.8 heading back, and -0.3 becomes 0.3 heading
            // forward.
            factor_ = 1 - (factor_ - std::floor(factor_));
            forward_ = false;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            forward_ = true;
        }
    }

    if (style == Style::Once && (duration <= 0 || (forward_ ? factor_ >= 1 : factor_ <= 0))) {
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        Sample(factor_, true);
        // State is settled before onFinished, so a handler can call Play again and the tween stays
        // enabled.
        SetEnabled(false);
        started_ = false;  // a later Play waits out the delay again
        UITweener* before = current;
        current = this;
        onFinished();
        current = before;
    } else {
        Sample(factor_, false);
    }
}

}  // namespace engine
