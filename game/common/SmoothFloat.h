#pragma once

namespace game {

enum class SmoothingMode { smooth = 0, damp = 1, lerp = 2, slerp = 3 };
enum class EasingType { Step = 0, Linear = 1, Sine = 2, Quadratic = 3, Cubic = 4, Quartic = 5, Quintic = 6 };

// A value that eases toward a new target over `Duration` seconds of game time.
class SmoothFloat {
public:
    SmoothingMode Mode = SmoothingMode::lerp;
    EasingType Ease = EasingType::Linear;
    float Duration = 0.5f;

    SmoothFloat(float f = 0.0f);
    SmoothFloat& operator=(float v) {
        SetValue(v);
        return *this;
    }
    operator float() { return Value(); }

    float Value();             // evaluates now
    void SetValue(float v);    // new target; easing restarts from the value now
    void SetCurrent(float v);  // jumps there, no easing
    float Current() const { return _current; }
    float Target() const { return _target; }
    bool IsComplete() const;

    // Symmetric ease-in-out of t in [0, 1]; throws std::invalid_argument on an unknown type.
    static float EaseInOut(float t, EasingType type);

private:
    static float Now();

    float _target;
    float _start;
    float _velocity = 0.0f;
    float _startTime;
    float _current;
};

}  // namespace game
