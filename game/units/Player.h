#pragma once
#include <glm/glm.hpp>

#include "game/units/GameUnit.h"

namespace game {

// The local player's unit. Only the part the battle core calls is here yet; movement, the
// knock-back itself and the player's own damage rules come with the player's body.
class Player : public GameUnit {
public:
    // Knock-back away from `attackUnitPos`.
    virtual void SetThrustState(float distance, glm::vec3 attackUnitPos) {
        (void)distance;
        (void)attackUnitPos;
    }
    // The physical jump, and the scripted one (which skips the state machines when
    // `isServerProcess`).
    virtual void Jump() {}
    virtual void JumpWithoutPhyX(bool isServerProcess = false) { (void)isServerProcess; }
};

}  // namespace game
