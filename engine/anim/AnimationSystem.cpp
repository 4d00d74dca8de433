/*
 * Advances the registered animators, then the legacy animations, by the frame's delta time in each
 * PostUpdate. Both lists hold raw pointers, so a player must remove itself before it is destroyed.
 * A removal during a pass only blanks the slot, which keeps the loop indices valid, and the lists
 * are compacted once no pass is running.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem s;
    return s;
}

AnimationSystem::AnimationSystem() {
    animators_.reserve(256);
    animations_.reserve(64);
}

void AnimationSystem::Add(Animator* a) {
    link_.Join();
    animators_.push_back(a);
}
void AnimationSystem::Add(Animation* a) {
    link_.Join();
    animations_.push_back(a);
}
void AnimationSystem::Remove(Animator* a) { Erase(animators_, a); }
void AnimationSystem::Remove(Animation* a) { Erase(animations_, a); }

template <class T>
void AnimationSystem::Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // Entries leave as holes while a pass runs (events may disable animators).
    if (iterating_) {
        *it = nullptr;
        holes_ = true;
    } else {
        list.erase(it);
    }
    link_.Leave();
}

void AnimationSystem::PostUpdate() {
    ++iterating_;
    float dt = Time::deltaTime;
    // Players enabled during the pass start with the next frame.
    size_t animators = animators_.size(), animations = animations_.size();
    // Indexed rather than iterated, since Add may reallocate the list in the middle of the pass.
    for (size_t i = 0; i < animators; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    for (size_t i = 0; i < animations; ++i)
        if (Animation* a = animations_[i]) a->Advance(dt);
    --iterating_;
    if (holes_ && !iterating_) {
        std::erase(animators_, nullptr);
        std::erase(animations_, nullptr);
        holes_ = false;
    }
}

}  // namespace engine
