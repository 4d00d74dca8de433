/*
 * Computes an eased value on demand from a start, a target and a start time; nothing runs between
 * reads. SetValue makes the present value the new start, and Value() turns elapsed time into a
 * fraction, shapes it by Ease and blends by Mode. The damp mode instead advances from the last
 * result at each read.
 */
#include "game/common/SmoothFloat.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/common/MathHelper.h"

namespace game {

float SmoothFloat::Now() { return engine::Time::time; }

SmoothFloat::SmoothFloat(float f) : _target(f), _start(f), _startTime(Now()), _current(f) {}

float SmoothFloat::EaseInOut(float t, EasingType type) {
    // Mirrors one power curve about the midpoint: for p = 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    auto power = [t](int p) {
        return t < 0.5f ? 0.5f * std::pow(2.0f * t, float(p)) : 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, float(p));
    };
    switch (type) {
        case EasingType::Step: return t < 0.5f ? 0.0f : 1.0f;
        case EasingType::Linear: return t;
        case EasingType::Sine: return (1.0f + std::sin(t * MathHelper::Pi - MathHelper::HalfPi)) / 2.0f;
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
    // Zero counts as not started, so a value built at time zero starts its clock at its first
    // read.
    if (_startTime == 0.0f) _startTime = now;
    float t = engine::Mathf::Clamp01((now - _startTime) / Duration);
    float e = engine::Mathf::Clamp01(EaseInOut(t, Ease));
    switch (Mode) {
        case SmoothingMode::smooth: _current = engine::Mathf::SmoothStep(_start, _target, e); break;
        case SmoothingMode::damp:
            _current = engine::Mathf::SmoothDamp(_current, _target, _velocity, Duration, now - _startTime);
            // Here the start time marks the previous read, so the next step covers only the time
            // since then.
            _startTime = now;
            break;
        case SmoothingMode::lerp:
        case SmoothingMode::slerp: _current = engine::Mathf::Lerp(_start, _target, e); break;
    }
    return _current;
}

void SmoothFloat::SetValue(float v) {
    if (v == _target) return;
    // Must come before the new start time and target, since Value() still needs the old ones.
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
    float d = Duration == 0.0f ? 0.5f : Duration;
    return (Now() - _startTime) / d >= 1.0f;
}

}  // namespace game
