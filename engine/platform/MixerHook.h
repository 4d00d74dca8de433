#pragma once
#include "engine/platform/AudioOutput.h"

namespace engine {

// Connects the sound device to the engine's audio mixer.
struct MixerHook {
    static AudioOutput::Source Source();
    static void SetDeviceOpen(bool open);
};

}  // namespace engine
