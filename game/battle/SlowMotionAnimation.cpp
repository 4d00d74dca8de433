/*
 * Plays named curves by adding up deltaTime and writing the curve's value into the timeScale of
 * the SlowMotion on the same object. An index of -1 means nothing plays, and Update then does
 * nothing.
 */
#include "game/battle/SlowMotionAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/SlowMotion.h"

namespace game {

// Interpolates linearly and holds the end values outside the keys. Between a key of 1.0 at 0 and
// one of 0.2 at 0.5, time 0.25 gives 0.6. Without keys the result is 1, normal speed.
float SlowMotionAnimation::Clip::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            return span <= 0.0f ? b.value : a.value + (b.value - a.value) * ((t - a.time) / span);
        }
    }
    return keys.back().value;
}

void SlowMotionAnimation::Awake() { target_ = GetComponent<SlowMotion>(); }

// An unknown name returns false and leaves a running clip untouched.
bool SlowMotionAnimation::Play(std::string_view name) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            playing_ = int(i);
            time_ = 0.0f;
            if (target_) target_->timeScale = clips[i].Evaluate(0.0f);
            return true;
        }
    }
    return false;
}

void SlowMotionAnimation::Stop() { playing_ = -1; }

std::string_view SlowMotionAnimation::playingName() const {
    return playing_ >= 0 ? std::string_view(clips[size_t(playing_)].name) : std::string_view();
}

void SlowMotionAnimation::Update() {
    if (playing_ < 0) return;
    const Clip& c = clips[size_t(playing_)];
    time_ += engine::Time::deltaTime;
    const bool done = time_ >= c.length();
    if (target_) target_->timeScale = c.Evaluate(time_);
    if (done) {
        playing_ = -1;
        if (target_) target_->OnClipFinished();
    }
}

}  // namespace game
