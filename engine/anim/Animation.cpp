/*
 * Plays one clip at a time on an object. Starting a clip poses it at time zero at once; each later
 * Advance moves the time, collects the events passed, poses the object and only then calls the
 * receivers. Being enabled registers the player with AnimationSystem, and being disabled removes
 * it and drops the current clip.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

Animation::Animation() {
    wantsUpdate_ = false;
    pending_.reserve(8);
}

Animation::~Animation() {
    if (registered_) AnimationSystem::Get().Remove(this);
}

void Animation::OnEnable() {
    if (!registered_) AnimationSystem::Get().Add(this);
    registered_ = true;
    if (playAutomatically && !playing_) Play();
}

void Animation::OnDisable() {
    if (registered_) AnimationSystem::Get().Remove(this);
    registered_ = false;
    playing_.reset();
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c) {
    if (!c) return;
    if (!clip) clip = c;
    clips_.push_back(std::move(c));
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    for (auto& c : clips_)
        if (c->name == name) return c;
    // Names need not be unique: the clip added first wins.
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    StartClip(clip);
    return true;
}

bool Animation::Play(std::string_view name) {
    auto c = GetClip(name);
    if (!c) return false;
    StartClip(c);
    return true;
}

void Animation::StartClip(const std::shared_ptr<const AnimationClip>& c) {
    playing_ = c;
    // No events fire here; those at time 0 come with the first Advance that moves time forward.
    time_ = 0.0;
    Sample(*c, 0.0f);
}

void Animation::Stop() { playing_.reset(); }

// Takes the clip itself: a curve may switch this object off, which stops playback midway.
void Animation::Sample(const AnimationClip& clip, float local) {
    for (const FloatCurve& c : clip.curves) {
        const AnimatedProperty::Setter* set = AnimatedProperty::Find(c.property);
        if (!set) continue;
        Transform* target = c.path.empty() ? transform() : transform()->Find(c.path);
        if (target) (*set)(*target->gameObject(), c.curve.Evaluate(local));
    }
    // Bone tracks come after the float curves, so they win where both drive the same channel.
    for (const BoneTrack& track : clip.bones) {
        Transform* bone = track.path.empty() ? transform() : transform()->Find(track.path);
        if (bone) track.Apply(*bone, local);
    }
}

void Animation::Advance(float deltaTime) {
    if (!playing_ || !isActiveAndEnabled()) return;
    // This copy keeps the clip, and the events pending_ points into, alive even if a receiver
    // starts another clip.
    std::shared_ptr<const AnimationClip> c = playing_;
    double from = time_;
    double to = time_ + double(deltaTime) * speed;
    double len = std::max(double(c->length), 1e-4);
    bool ends = !c->loop && to >= len;
    // Event ranges leave out their end, so a 1 s clip ends at 1.000001 and an event at 1.0 still
    // falls inside.
    if (ends) to = std::max(from, len + 1e-6);  // events at the very end still fire
    c->ForEachEventPassed(from, to, c->loop, [&](const AnimationEvent& e) { pending_.push_back(&e); });
    time_ = to;
    Sample(*c, float(c->loop ? std::fmod(to, len) : std::min(to, len)));
    // Cleared before the receivers run, so one of them can start the next clip without it being
    // wiped here.
    if (ends) playing_.reset();
    Ref<GameObject> self(gameObject());
    for (size_t i = 0; i < pending_.size(); ++i) {
        GameObject* go = self.Get();
        if (!go) break;
        go->SendMessage(pending_[i]->functionName, pending_[i]->Argument());
    }
    pending_.clear();
}

}  // namespace engine
