#include "engine/platform/MixerHook.h"

// The mixer may not be part of this build yet (its interface can come before its code); without it
// the device plays silence.
#if __has_include("engine/audio/AudioMixer.cpp")
#include "engine/audio/AudioMixer.h"
#define TORVANE_HAS_MIXER 1
#endif

namespace engine {

AudioOutput::Source MixerHook::Source() {
#ifdef TORVANE_HAS_MIXER
    return &AudioMixer::Render;
#else
    return nullptr;
#endif
}

void MixerHook::SetDeviceOpen([[maybe_unused]] bool open) {
#ifdef TORVANE_HAS_MIXER
    AudioMixer::SetDeviceOpen(open);
#endif
}

}  // namespace engine
