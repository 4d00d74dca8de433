#pragma once
#include <vector>

namespace engine {
class AudioSource;
}

namespace game::audio_link {

// The scene's audio sources and their pitch. Stand-ins until the audio module is part of
// the build: no sources are found yet, and setting a pitch does nothing.
void CollectSceneSources(std::vector<engine::AudioSource*>& out);
void SetPitch(engine::AudioSource* source, float pitch);

}  // namespace game::audio_link
