#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// The pit under the arena once the exits are open: a player who falls in dies, once.
class DeadZone : public engine::Behaviour {
public:
    static constexpr float FREEZE_DELAY = 2.0f;

    bool entered = false;

    DeadZone() { wantsUpdate_ = false; }

    void OnTriggerEnter(engine::Collider& other) override;
    void Enter(engine::GameObject& other);

private:
    engine::Routine FreezeAfterFall(engine::Ref<engine::Rigidbody> body);
};

}  // namespace game
