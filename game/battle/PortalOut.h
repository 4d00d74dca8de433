#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The exit portal: ends the run with the stage's rewards, once per stage.
class PortalOut : public engine::Behaviour {
public:
    bool onEnter = false;

    PortalOut() { wantsUpdate_ = false; }

    void OnTriggerEnter(engine::Collider& other) override;
    void Enter(engine::GameObject& other);
};

}  // namespace game
