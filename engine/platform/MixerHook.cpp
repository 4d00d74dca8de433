#include "engine/platform/MixerHook.h"

// The audio module's mixer may be absent from a build of the platform layer alone; without it
// the device plays silence.
#if __has_include("engine/audio/AudioMixer.h")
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
