/*
 * Hands out AudioMixer's render function and forwards the device's open state to it.
 */
#include "engine/platform/MixerHook.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioOutput::Source MixerHook::Source() { return &AudioMixer::Render; }

void MixerHook::SetDeviceOpen(bool open) { AudioMixer::SetDeviceOpen(open); }

}  // namespace engine
