#include "engine/platform/MixerHook.h"

// The build defines TORVANE_HAS_MIXER once the audio module's mixer has its code; until then the
// device plays silence.
#ifdef TORVANE_HAS_MIXER
#include "engine/audio/AudioMixer.h"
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
