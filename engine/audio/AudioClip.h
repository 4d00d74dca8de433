#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sound data as floats in [-1, 1], interleaved by channel (1 or 2 channels).
class AudioClip {
public:
    std::string name;
    int frequency = 44100;
    int channels = 1;
    std::vector<float> data;

    int samples() const { return channels > 0 ? int(data.size()) / channels : 0; }  // frames
    float length() const { return frequency > 0 ? float(samples()) / float(frequency) : 0.0f; }

    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> data);
    // A mono clip of `seconds` whose sample at time t (seconds) is wave(t), clipped to [-1, 1].
    static std::shared_ptr<AudioClip> Synthesize(std::string name, float seconds, const std::function<float(float)>& wave,
                                                 int frequency = 22050);
    // A RIFF WAVE file: PCM 8, 16, 24 or 32 bit, or 32-bit float, mono or stereo. Throws
    // ContentError naming `file` when the bytes are not such a file.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name, const std::string& file);
};

// Registers every .wav file below `folder` of the content directory as an AudioClip resource
// under its path without extension.
void RegisterAudioFolder(std::string_view folder);

}  // namespace engine
