#pragma once

namespace game {

// The move stick of the battle HUD. Its deflection is shared so the player's legs can follow
// how hard the stick is pushed.
class ControlMoveJoystick {
public:
    static inline float DragValue = 0.0f;  // 0..1
};

}  // namespace game
