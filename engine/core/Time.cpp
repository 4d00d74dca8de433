/*
 * Puts the static clocks, step sizes and time scale back to their in-class starting values.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    timeScale = 1.0f;
    time = fixedTime = unscaledTime = realtimeSinceStartup = 0.0f;
    frameCount = 0;
}

}  // namespace engine
