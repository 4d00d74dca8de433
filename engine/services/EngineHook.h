#pragma once
#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {

// Keeps a service's frame work registered with the running engine. Services outlive engines
// (tests make one per case), so the hook remembers which engine it joined: once that engine is
// gone, whatever the service still owed it belongs to a world that no longer exists.
class EngineHook {
public:
    explicit EngineHook(EngineSystem* system) : system_(system) {}

    // Registers with the running engine (once); false when no engine runs.
    bool Attach() {
        Engine* e = Engine::Current();
        if (!e) return false;
        if (joined_ == e->serial()) return true;
        e->AddSystem(system_);
        joined_ = e->serial();
        return true;
    }
    void Detach() {
        if (Engine* e = Engine::Current(); e && joined_ == e->serial()) e->RemoveSystem(system_);
        joined_ = 0;
    }
    // Joined an engine that has since been destroyed or replaced.
    bool stale() const {
        Engine* e = Engine::Current();
        return joined_ != 0 && (!e || e->serial() != joined_);
    }

private:
    EngineSystem* system_;
    uint64_t joined_ = 0;
};

}  // namespace engine
