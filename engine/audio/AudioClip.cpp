/*
 * Builds sound clips from floats in memory, from a wave function or from the bytes of a WAV file.
 * Create is the common end of all three: it bounds channels and rate and sets the frame count.
 * Synthesize then stores its function in wave_ instead of making samples, and data() runs it once
 * and clears it, so a filled wave_ means the samples are still owed. RegisterAudioFolder ties
 * FromWav to the resource system with one loader per file.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/io/ContentError.h"
#include "engine/io/ContentFiles.h"
#include "engine/io/Resources.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> data) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels = std::clamp(channels, 1, 2);
    c->frequency = std::max(1, frequency);
    c->data_ = std::move(data);
    // Cuts an incomplete last frame, so data_ holds exactly frames_ * channels floats: 5 floats in
    // stereo become 4, which is two frames. The clamp above keeps the divisor from being zero.
    c->data_.resize(c->data_.size() - c->data_.size() % size_t(c->channels));
    c->frames_ = int(c->data_.size()) / c->channels;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name, float seconds, std::function<float(float)> wave,
                                                 int frequency) {
    auto c = Create(std::move(name), 1, frequency, {});
    // Rounds to the nearest frame with the clip's bounded frequency, not the argument: 0.5 s at
    // 22050 gives int(11025.5) = 11025. A negative length ends as zero frames, and wave_ then
    // stays empty.
    c->frames_ = std::max(0, int(seconds * float(c->frequency) + 0.5f));
    if (!wave)
        c->data_.assign(size_t(c->frames_), 0.0f);
    else if (c->frames_ > 0)
        c->wave_ = std::move(wave);
    return c;
}

const std::vector<float>& AudioClip::data() const {
    if (wave_) {
        // Moved out first: a wave that keeps state (a noise generator) runs through once.
        std::function<float(float)> wave = std::move(wave_);
        // A moved-from std::function is left in an unspecified state, and both samplesReady() and
        // the next call test wave_.
        wave_ = nullptr;
        data_.resize(size_t(frames_));
        for (int i = 0; i < frames_; ++i) data_[size_t(i)] = std::clamp(wave(float(i) / float(frequency)), -1.0f, 1.0f);
    }
    return data_;
}

namespace {
uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string name, const std::string& file) {
    auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        throw ContentError(file, "not a RIFF WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* pcm = nullptr;
    size_t pcmSize = 0;
    // Walks the chunks: a 4-byte id, a 4-byte size, then the body. Decoding waits until the walk
    // ends, so format and data may come in either order; other ids are skipped.
    for (size_t at = 12; at + 8 <= n;) {
        uint32_t size = U32(b + at + 4);
        const unsigned char* body = b + at + 8;
        size_t avail = n - (at + 8);
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) throw ContentError(file, "short format chunk");
            format = U16(body);
            channels = U16(body + 2);
            rate = int(U32(body + 4));
            bits = U16(body + 14);
            if (format == 0xFFFE && size >= 26 && avail >= 26) format = U16(body + 24);  // extensible
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            pcm = body;
            pcmSize = std::min<size_t>(size, avail);  // a truncated file keeps what it has
        }
        if (size > avail) break;
        // Bodies are padded to an even length that size does not count: a 5-byte body moves on by
        // 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!format) throw ContentError(file, "no format chunk");
    if (!pcm) throw ContentError(file, "no data chunk");
    // Refused here because Create would clamp 6 channels to 2 and so misread the interleaving.
    if (channels < 1 || channels > 2) throw ContentError(file, "only mono and stereo sounds are supported");
    // A rate too large for int has turned negative in the cast above and is refused here as well.
    if (rate <= 0) throw ContentError(file, "bad sample rate");
    bool isFloat = format == 3;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(isFloat && bits == 32))
        throw ContentError(file,
                           "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bit");
    size_t width = size_t(bits / 8);
    size_t count = pcmSize / width;
    std::vector<float> data(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* s = pcm + i * width;
        float v = 0.0f;
        if (isFloat) {
            v = std::bit_cast<float>(U32(s));
            // std::clamp lets NaN through, so it has to become silence before the clamp below.
            if (!std::isfinite(v)) v = 0;
        } else if (bits == 8) {
            v = (float(s[0]) - 128.0f) / 128.0f;
        } else if (bits == 16) {
            v = float(int16_t(U16(s))) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go into the top of the word so that the shift back down extends the
            // sign: 00 00 80 becomes 0x80000000, then -8388608, which scales to -1.0.
            int32_t x = int32_t(uint32_t(s[0]) << 8 | uint32_t(s[1]) << 16 | uint32_t(s[2]) << 24) >> 8;
            v = float(x) / 8388608.0f;
        } else {
            v = float(int32_t(U32(s))) / 2147483648.0f;
        }
        data[i] = std::clamp(v, -1.0f, 1.0f);
    }
    return Create(std::move(name), channels, rate, std::move(data));
}

void RegisterAudioFolder(std::string_view folder) {
    ForEachContentFile(folder, ".wav", [](const std::string& path, const std::filesystem::path& full) {
        std::string file = path + ".wav";
        // The strings are captured by value, so the loader does not depend on the callback's
        // references. A file that cannot be opened gives null, while bad contents throw from
        // FromWav.
        Resources::Register<AudioClip>(path, [full, file, path]() -> std::shared_ptr<AudioClip> {
            std::ifstream in(full, std::ios::binary);
            if (!in) return nullptr;
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return AudioClip::FromWav(bytes, path.substr(path.find_last_of('/') + 1), file);
        });
    });
}

}  // namespace engine
