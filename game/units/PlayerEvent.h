#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class Player;

// Takes the kick clip's hit frame to the player, from the object that plays the clip.
class PlayerEvent : public engine::Behaviour {
public:
    Player* player = nullptr;  // set in the template

    PlayerEvent() { wantsUpdate_ = false; }

    void Kick();

    const engine::MessageTable* Messages() const override;
};

}  // namespace game
