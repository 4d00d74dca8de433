#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;

// Plays a clip through the mixer. Fields are read while it plays, so volume and pitch
// changes apply at once. One-shots overlap each other and the main clip; Stop ends all of
// them, and so does disabling the source.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;     // plays `clip` whenever the source becomes enabled
    float spatialBlend = 0.0f;   // 0: plain stereo, 1: placed in the world around the listener
    float minDistance = 1.0f;    // full volume within, falling off as minDistance / distance beyond
    float maxDistance = 500.0f;  // silent beyond

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;
    float time() const;  // seconds into the main clip

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
