#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The next-stage portal (the final portal at stage 100), opened when the stage clock runs out.
class Portal : public engine::Behaviour {
public:
    Portal() { wantsUpdate_ = false; }

    void OnTriggerEnter(engine::Collider& other) override;
    // An object entered the portal; only the one named "Player" takes it.
    void Enter(engine::GameObject& other);

private:
    bool entered_ = false;  // a second contact must not pay the stage twice
};

}  // namespace game
