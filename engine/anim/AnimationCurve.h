#pragma once
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// A float over time, linear between keys and held beyond the first and last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
        return AnimationCurve({{t0, v0}, {t1, v1}});
    }
    static AnimationCurve Constant(float v) { return AnimationCurve({{0.0f, v}}); }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
