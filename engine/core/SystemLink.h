#pragma once
#include "engine/core/Engine.h"

namespace engine {

// Keeps a module's EngineSystem registered with the running engine while the module has
// live members (colliders, animators, sources): the first Join registers it, the last Leave
// removes it. Members leave when the engine destroys its objects, so a later engine starts clean.
class SystemLink {
public:
    explicit SystemLink(EngineSystem* system) : system_(system) {}
    void Join() {
        if (members_++ > 0) return;
        engine_ = Engine::Current();
        if (engine_) engine_->AddSystem(system_);
    }
    void Leave() {
        if (members_ == 0 || --members_ > 0) return;
        if (engine_) engine_->RemoveSystem(system_);
        engine_ = nullptr;
    }
    bool linked() const { return engine_ != nullptr; }

private:
    EngineSystem* system_;
    Engine* engine_ = nullptr;
    int members_ = 0;
};

}  // namespace engine
