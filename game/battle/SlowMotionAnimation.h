#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

class SlowMotion;

// The clip player of the slow-motion object: each clip is a curve of the time scale over
// (scaled) seconds. Playing a clip drives the SlowMotion on the same object until its end.
class SlowMotionAnimation : public engine::Behaviour {
public:
    struct Key {
        float time;
        float value;
    };
    struct Clip {
        std::string name;
        std::vector<Key> keys;  // ascending time
        float length() const { return keys.empty() ? 0.0f : keys.back().time; }
        float Evaluate(float t) const;
    };

    std::vector<Clip> clips;
    std::string clip;  // the default clip's name

    bool Play(std::string_view name);
    bool Play() { return Play(clip); }
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    std::string_view playingName() const;

    void Awake() override;
    void Update() override;

private:
    SlowMotion* target_ = nullptr;
    int playing_ = -1;
    float time_ = 0.0f;
};

}  // namespace game
