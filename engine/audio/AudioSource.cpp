/*
 * Forwards playback to the static AudioMixer, passing the source itself so its sounds can be
 * started, queried and stopped. Disabling stops them before leaving the mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioSource::AudioSource() { wantsUpdate_ = false; }

AudioSource::~AudioSource() { AudioMixer::StopAll(this); }

void AudioSource::OnEnable() {
    AudioMixer::Join();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    AudioMixer::StopAll(this);
    AudioMixer::Leave();
}

void AudioSource::Play() {
    // A call on an inactive source is dropped, not deferred. Calls from OnEnable pass, because
    // Refresh sets running_ first.
    if (!isActiveAndEnabled()) return;
    AudioMixer::Start(this, clip, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    AudioMixer::Start(this, std::move(oneShot), volumeScale, true);
}

void AudioSource::Stop() { AudioMixer::StopAll(this); }
bool AudioSource::isPlaying() const { return AudioMixer::IsPlaying(this); }
float AudioSource::time() const { return AudioMixer::MainTime(this); }

}  // namespace engine
