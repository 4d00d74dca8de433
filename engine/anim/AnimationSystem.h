#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SystemLink.h"

namespace engine {

class Animation;
class Animator;

// Advances every running animator and legacy animation once per frame, after the updates
// and routines and before LateUpdate (module-internal).
class AnimationSystem final : public EngineSystem {
public:
    static AnimationSystem& Get();

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Animation* a);
    void Remove(Animation* a);

    void PostUpdate() override;

private:
    AnimationSystem();
    template <class T>
    void Erase(std::vector<T*>& list, T* item);
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    int iterating_ = 0;
    bool holes_ = false;
    SystemLink link_{this};
};

}  // namespace engine
