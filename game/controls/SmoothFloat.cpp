/*
 * Eases a number toward a target by the engine clock, working it out when it is read instead of on
 * a frame update. SetValue starts a new ease from wherever the old one has got to, Value advances
 * and returns the number, and SetCurrent jumps there with no ease. Mode picks the blend, and Ease
 * shapes the progress for the modes that run from start to target.
 */
#include "game/controls/SmoothFloat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Time.h"

namespace game {

namespace {
float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Flattens both ends of the curve: t = 0.25 becomes 0.15625, while 0.5 stays 0.5.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped approach (the usual spring approximation).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0.0f) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has reached or passed the target from either side; snapping there and
    // dropping the velocity prevents oscillation.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}
}  // namespace

float SmoothFloat::Now() { return engine::Time::time; }

SmoothFloat::SmoothFloat(float f) : _target(f), _start(f), _startTime(Now()), _current(f) {}

float SmoothFloat::EaseInOut(float t, EasingType type) {
    auto power = [t](int p) {
        // The second half mirrors the first, so they meet at 0.5. With p = 2, t = 0.25 gives 0.125
        // and t = 0.75 gives 0.875.
        return t < 0.5f ? 0.5f * std::pow(2.0f * t, float(p)) : 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, float(p));
    };
    switch (type) {
        case EasingType::Step: return t < 0.5f ? 0.0f : 1.0f;
        case EasingType::Linear: return t;
        case EasingType::Sine: return (1.0f + std::sin(t * 3.1415927f - 1.5707964f)) / 2.0f;
        case EasingType::Quadratic: return power(2);
        case EasingType::Cubic: return power(3);
        case EasingType::Quartic: return power(4);
        case EasingType::Quintic: return power(5);
    }
    throw std::invalid_argument("unknown easing type");
}

float SmoothFloat::Value() {
    float now = Now();
    if (Duration == 0.0f) Duration = 0.5f;
    // A start time of zero counts as not started, so the ease begins at this read.
    if (_startTime == 0.0f) _startTime = now;
    float t = std::clamp((now - _startTime) / Duration, 0.0f, 1.0f);
    float e = std::clamp(EaseInOut(t, Ease), 0.0f, 1.0f);
    switch (Mode) {
        // The smoothstep is applied on top of the eased progress, so even Linear starts and ends
        // softly here.
        case SmoothingMode::smooth: _current = SmoothStep(_start, _target, e); break;
        case SmoothingMode::damp:
            _current = SmoothDamp(_current, _target, _velocity, Duration, now - _startTime);
            // Damping advances by the time since the last read, so the start moves along;
            // otherwise the same time would be counted again.
            _startTime = now;
            break;
        case SmoothingMode::lerp:
        case SmoothingMode::slerp: _current = _start + (_target - _start) * e; break;
    }
    return _current;
}

void SmoothFloat::SetValue(float v) {
    if (v == _target) return;
    // Value must run before the start time and target change, because it samples the old ease;
    // this keeps a change of target midway from jumping.
    _start = Value();
    _startTime = Now();
    _target = v;
}

void SmoothFloat::SetCurrent(float v) {
    _current = v;
    _start = v;
    _target = v;
}

bool SmoothFloat::IsComplete() const {
    // Value writes the 0.5 default into Duration, but this method is const and has to apply it
    // locally.
    float d = Duration == 0.0f ? 0.5f : Duration;
    return (Now() - _startTime) / d >= 1.0f;
}

}  // namespace game
