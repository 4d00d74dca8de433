#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

// The software mixer every audio source plays through.
//
// Output: a platform backend that opens a sound device calls SetDeviceOpen(true) and then
// Render() for each block it hands to the device (from the main thread, e.g. after the frame,
// feeding SDL_QueueAudio; the mixer is not thread-safe). While no device is open (headless
// runs, a machine without sound) the silent backend advances playback by each frame's worth
// at the end of the frame, so it still ends on time, and nothing is heard or even mixed.
//
// Every Play and PlayOneShot is recorded, so tests and tools can check what sounded.
class AudioMixer {
public:
    static constexpr int kSilentSampleRate = 44100;

    // Mixes every playing source (volume, pitch, loop, spatial blend against the listener)
    // into `interleavedStereo` (2 * frames floats, overwritten, clipped to [-1, 1]) and
    // advances playback by `frames` samples at `sampleRate`.
    static void Render(float* interleavedStereo, int frames, int sampleRate);
    // Advances playback as Render does, without mixing (no clip's samples are read).
    static void Advance(int frames, int sampleRate);

    // The platform's sound device; while it is open the silent backend stays out of the way.
    static void SetDeviceOpen(bool open);
    static bool deviceOpen();

    // One entry per Play / PlayOneShot, oldest first; bounded (the oldest entries drop).
    struct PlayRecord {
        std::shared_ptr<const AudioClip> clip;
        std::string objectName;  // the playing source's object
        float volume = 1.0f;     // source volume times the one-shot's scale
        float pitch = 1.0f;
        bool oneShot = false;
        float time = 0.0f;  // game time of the call
    };
    static const std::vector<PlayRecord>& history();
    static void ClearHistory();

    // Sounds playing right now (main clips and one-shots).
    static int activeVoices();

    // Master volume (the listener's), 0..1; while paused nothing sounds or advances.
    static inline float volume = 1.0f;
    static inline bool pause = false;

    // Used by the sources.
    static void Start(AudioSource* source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
    static void StopAll(const AudioSource* source);
    static bool IsPlaying(const AudioSource* source);
    static float MainTime(const AudioSource* source);
    static void Join();
    static void Leave();
};

}  // namespace engine
