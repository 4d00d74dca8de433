#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

// Added by a queue to every object it creates: the way back into that queue. Whatever is
// still out when a scene loads goes back by itself.
class PoolableObject : public engine::Behaviour {
public:
    using PushEvent = std::function<void(PoolableObject*)>;

    PoolableObject() { wantsUpdate_ = false; }

    void Setup(PushEvent callback) { eventReturnToPool = std::move(callback); }
    void ReturnToPool();

    // Kept by the owning queue: true while the object waits in it.
    bool isIdle() const { return idle_; }
    void SetIdle(bool idle) { idle_ = idle; }

    void Awake() override;
    void OnDestroy() override;

    PushEvent eventReturnToPool;

private:
    int sceneLoadedListener_ = 0;
    bool idle_ = false;
};

}  // namespace game
