#pragma once

namespace game {

// The stored look options and the move stick's drag: the options screen and the stick write
// them, the camera and the player's body read them.
struct ControlState {
    float sensitivity = 1.0f;     // 1 until a camera has read the stored option
    float magneticWeight = 1.0f;  // the aim assist's strength, likewise
    float dragValue = 0.0f;       // the move stick's drag this frame, 0-1

    static ControlState& Current();
};

// Writes every option to the preference store and flushes it.
void SaveStoredOptions();

}  // namespace game
