#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sound data as floats in [-1, 1], interleaved by channel (1 or 2 channels).
// A synthesised clip makes its samples the first time they are asked for: a run without a
// sound device (headless, tests) plays it, times it and ends it without ever making them.
// Main thread only, like the mixer.
class AudioClip {
public:
    std::string name;
    int frequency = 44100;
    int channels = 1;

    int samples() const { return frames_; }  // frames, known before the samples are made
    float length() const { return frequency > 0 ? float(samples()) / float(frequency) : 0.0f; }
    // The samples, interleaved by channel; a synthesised clip makes them on the first call.
    const std::vector<float>& data() const;
    bool samplesReady() const { return !wave_; }

    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> data);
    // A mono clip of `seconds` whose sample at time t (seconds) is wave(t), clipped to [-1, 1].
    // `wave` is kept and called once per sample, in order, when the samples are first asked for.
    static std::shared_ptr<AudioClip> Synthesize(std::string name, float seconds, std::function<float(float)> wave,
                                                 int frequency = 22050);
    // A RIFF WAVE file: PCM 8, 16, 24 or 32 bit, or 32-bit float, mono or stereo. Throws
    // ContentError naming `file` when the bytes are not such a file.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name, const std::string& file);

private:
    mutable std::vector<float> data_;
    mutable std::function<float(float)> wave_;  // set until a synthesised clip's samples are made
    int frames_ = 0;
};

// Registers every .wav file below `folder` of the content directory as an AudioClip resource
// under its path without extension.
void RegisterAudioFolder(std::string_view folder);

}  // namespace engine
