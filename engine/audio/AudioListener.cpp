/*
 * Keeps enabled listeners in one shared list in order of enabling, so the latest is current and
 * disabling it hands back to the one before.
 */
#include "engine/audio/AudioListener.h"

#include <vector>

namespace engine {

namespace {
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> l;
    return l;
}
}  // namespace

AudioListener::~AudioListener() { std::erase(Listeners(), this); }
AudioListener* AudioListener::current() { return Listeners().empty() ? nullptr : Listeners().back(); }
void AudioListener::OnEnable() { Listeners().push_back(this); }
void AudioListener::OnDisable() { std::erase(Listeners(), this); }

}  // namespace engine
