#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Leaves the credits ("Ending") for the main menu.
class ExitEnding : public engine::Behaviour {
public:
    ExitEnding() { wantsUpdate_ = false; }

    void exitEnding();

    const engine::MessageTable* Messages() const override;
};

}  // namespace game
