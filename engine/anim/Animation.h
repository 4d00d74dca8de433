#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// The legacy clip player: a list of named clips, in order, that animate float properties of
// the object and its children (component fields registered with AnimatedProperty, or the
// transform's). One clip plays at a time in game time; a clip that does not loop holds its
// last values and stops at its end. Events call receivers on this object as animators do.
class Animation : public Behaviour {
public:
    Animation();
    ~Animation() override;

    std::shared_ptr<const AnimationClip> clip;  // the default clip; the first added when unset
    bool playAutomatically = true;
    float speed = 1.0f;

    void AddClip(std::shared_ptr<const AnimationClip> c);
    int GetClipCount() const { return int(clips_.size()); }
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;

    bool Play();                       // the default clip
    bool Play(std::string_view name);  // false when there is no clip of that name
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const { return playing_ && playing_->name == name; }
    float time() const { return float(time_); }

    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartClip(const std::shared_ptr<const AnimationClip>& c);
    void Sample(const AnimationClip& clip, float local);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> playing_;
    double time_ = 0.0;
    bool registered_ = false;
    std::vector<const AnimationEvent*> pending_;
};

}  // namespace engine
