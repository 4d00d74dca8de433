#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}

namespace game {

// Plays the player's death on its own object's state machine when the battle ends the run.
class PlayerDie : public engine::Behaviour {
public:
    engine::Animator* animator = nullptr;

    PlayerDie() { wantsUpdate_ = false; }

    void Awake() override;
    void OnDie();

    const engine::MessageTable* Messages() const override;
};

}  // namespace game
