#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The SDL sound device. After every frame the game thread tops the device's queue up to a
// little more than a frame ahead with samples from the source (the engine's mixer), so the
// mixer is only ever touched from the game thread.
class AudioOutput {
public:
    using Source = void (*)(float* interleavedStereo, int frames, int sampleRate);

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default device (48 kHz float stereo); false with the reason when there is none.
    bool Open(Source source, std::string& error);
    void Close();
    bool isOpen() const { return device_ != 0; }
    int sampleRate() const { return rate_; }

    // Keeps about `aheadSeconds` of sound queued.
    void Pump(double aheadSeconds = 0.06);
    // How many frames to render to top a queue of `queuedFrames` up to `aheadSeconds`.
    static int FramesToQueue(int queuedFrames, double aheadSeconds, int sampleRate);

private:
    uint32_t device_ = 0;
    int rate_ = 48000;
    Source source_ = nullptr;
    std::vector<float> buffer_;
};

}  // namespace engine
