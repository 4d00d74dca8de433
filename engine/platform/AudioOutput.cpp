/*
 * Feeds an SDL device by queueing samples instead of using a callback. Open must succeed before
 * Pump does anything, and Close can be repeated.
 */
#include "engine/platform/AudioOutput.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace engine {

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open(Source source, std::string& error) {
    Close();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the game thread
    // The device may choose another rate, so rate_ is taken from what was obtained; SDL converts
    // format and channels.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    rate_ = have.freq;
    source_ = source;
    // At 48000 Hz this is 12000 frames, or 24000 floats.
    buffer_.assign(size_t(rate_) / 4 * 2, 0.0f);  // a quarter second: more than any frame asks for
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

int AudioOutput::FramesToQueue(int queuedFrames, double aheadSeconds, int sampleRate) {
    // At 48000 Hz, 0.06 seconds is 2880 frames; with 1000 queued, 1880 are still needed.
    int target = int(aheadSeconds * double(sampleRate));
    return std::max(0, target - queuedFrames);
}

void AudioOutput::Pump(double aheadSeconds) {
    if (device_ == 0) return;
    // SDL counts bytes, and a stereo float frame takes eight.
    int queued = int(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * 2));
    int frames = std::min(FramesToQueue(queued, aheadSeconds, rate_), int(buffer_.size() / 2));
    if (frames <= 0) return;
    if (source_)
        source_(buffer_.data(), frames, rate_);
    else
        std::fill(buffer_.begin(), buffer_.begin() + frames * 2, 0.0f);
    SDL_QueueAudio(device_, buffer_.data(), uint32_t(frames) * sizeof(float) * 2);
}

}  // namespace engine
