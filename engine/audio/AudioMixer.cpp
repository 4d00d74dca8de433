#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemLink.h"

namespace engine {

namespace {
constexpr size_t kMaxVoices = 64;
constexpr size_t kHistory = 256;

struct Voice {
    AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip frames
    float volumeScale = 1.0f;
    bool oneShot = false;
};

// Without a sound device, advances playback by each frame's worth at the end of the frame so
// it keeps time; nothing is mixed, so no clip has to make its samples.
class SilentBackend final : public EngineSystem {
public:
    void EndFrame() override;
    SystemLink link{this};
    double owed = 0.0;
};

struct State {
    std::vector<Voice> voices;
    std::vector<AudioMixer::PlayRecord> history;
    std::vector<std::string> spareNames;  // name storage for records not yet made
    bool deviceOpen = false;
    SilentBackend silent;
    State() {
        voices.reserve(kMaxVoices);
        history.reserve(kHistory);
        SpareNames();
    }
    // Made up front so that filling the history allocates nothing in play.
    void SpareNames() {
        spareNames.resize(kHistory);
        for (std::string& n : spareNames) n.reserve(64);
    }
};

State& S() {
    static State s;
    return s;
}

void SilentBackend::EndFrame() {
    if (S().deviceOpen) return;
    owed += double(Time::unscaledDeltaTime) * AudioMixer::kSilentSampleRate;
    int frames = int(owed);
    owed -= frames;
    frames = std::min(frames, AudioMixer::kSilentSampleRate);  // a stall does not replay a minute of sound
    AudioMixer::Advance(frames, AudioMixer::kSilentSampleRate);
}

// Drops the voices that have played to their end.
void EndFinished(State& s) {
    std::erase_if(s.voices,
                  [](const Voice& v) { return v.position >= v.clip->samples() && !(v.source->loop && !v.oneShot); });
}

// Gains for left and right: 2D sources play straight; spatial ones fall off with distance
// and pan by direction from the listener, mixed by the blend.
void Gains(const AudioSource& src, const AudioListener* listener, float& left, float& right) {
    float blend = std::clamp(src.spatialBlend, 0.0f, 1.0f);
    left = right = 1.0f;
    if (blend <= 0 || !listener || !src.gameObject()) return;
    Transform* ears = const_cast<AudioListener*>(listener)->transform();
    glm::vec3 d = src.transform()->position() - ears->position();
    float dist = glm::length(d);
    float minD = std::max(src.minDistance, 1e-3f);
    float att = dist >= src.maxDistance ? 0.0f : minD / std::max(minD, dist);
    float pan = dist > 1e-4f ? glm::dot(d / dist, ears->right()) : 0.0f;
    float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    float l = std::cos(angle) * 1.41421356f * att, r = std::sin(angle) * 1.41421356f * att;
    left = 1.0f + (l - 1.0f) * blend;
    right = 1.0f + (r - 1.0f) * blend;
}
}  // namespace

void AudioMixer::Join() { S().silent.link.Join(); }
void AudioMixer::Leave() { S().silent.link.Leave(); }

void AudioMixer::SetDeviceOpen(bool open) { S().deviceOpen = open; }
bool AudioMixer::deviceOpen() { return S().deviceOpen; }

const std::vector<AudioMixer::PlayRecord>& AudioMixer::history() { return S().history; }
void AudioMixer::ClearHistory() {
    State& s = S();
    s.history.clear();
    s.SpareNames();
}
int AudioMixer::activeVoices() { return int(S().voices.size()); }

void AudioMixer::Start(AudioSource* source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot) {
    State& s = S();
    if (!clip || clip->samples() == 0) return;
    if (!oneShot) std::erase_if(s.voices, [source](const Voice& v) { return v.source == source && !v.oneShot; });
    if (s.voices.size() >= kMaxVoices) {
        // Full: the oldest one-shot (else the oldest sound) makes room.
        auto it = std::find_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return v.oneShot; });
        s.voices.erase(it != s.voices.end() ? it : s.voices.begin());
    }
    // Once the history is full the oldest record makes room and lends its storage to the
    // new one, so a weapon firing every frame allocates nothing.
    PlayRecord* rec;
    if (s.history.size() >= kHistory) {
        std::rotate(s.history.begin(), s.history.begin() + 1, s.history.end());
        rec = &s.history.back();
    } else {
        rec = &s.history.emplace_back();
        if (!s.spareNames.empty()) {
            rec->objectName.swap(s.spareNames.back());
            s.spareNames.pop_back();
        }
    }
    rec->clip = clip;
    if (const GameObject* go = source->gameObject())
        rec->objectName.assign(go->name);
    else
        rec->objectName.clear();
    rec->volume = source->volume * volumeScale;
    rec->pitch = source->pitch;
    rec->oneShot = oneShot;
    rec->time = Time::time;
    s.voices.push_back({source, std::move(clip), 0.0, volumeScale, oneShot});
}

void AudioMixer::StopAll(const AudioSource* source) {
    std::erase_if(S().voices, [source](const Voice& v) { return v.source == source; });
}

bool AudioMixer::IsPlaying(const AudioSource* source) {
    for (const Voice& v : S().voices)
        if (v.source == source) return true;
    return false;
}

float AudioMixer::MainTime(const AudioSource* source) {
    for (const Voice& v : S().voices)
        if (v.source == source && !v.oneShot) return float(v.position / v.clip->frequency);
    return 0.0f;
}

void AudioMixer::Advance(int frames, int sampleRate) {
    State& s = S();
    if (frames <= 0 || pause || sampleRate <= 0) return;
    for (Voice& v : s.voices) {
        const int length = v.clip->samples();
        const double step = double(std::max(v.source->pitch, 0.0f)) * v.clip->frequency / sampleRate;
        v.position += step * frames;
        if (v.source->loop && !v.oneShot && v.position >= length && length > 0)
            v.position = std::fmod(v.position, double(length));
    }
    EndFinished(s);
}

void AudioMixer::Render(float* out, int frames, int sampleRate) {
    if (frames <= 0) return;
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    State& s = S();
    if (pause || sampleRate <= 0) return;
    const AudioListener* listener = AudioListener::current();
    for (Voice& v : s.voices) {
        const AudioSource& src = *v.source;
        const AudioClip& clip = *v.clip;
        int length = clip.samples();
        double step = double(std::max(src.pitch, 0.0f)) * clip.frequency / sampleRate;
        bool loops = src.loop && !v.oneShot;
        float gl, gr;
        Gains(src, listener, gl, gr);
        float gain = src.mute ? 0.0f : src.volume * v.volumeScale * volume;
        gl *= gain;
        gr *= gain;
        const float* d = clip.data().data();
        int ch = clip.channels;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!loops || step <= 0) break;
                v.position = std::fmod(v.position, double(length));
            }
            int a = int(v.position);
            int b = a + 1 < length ? a + 1 : (loops ? 0 : a);
            float f = float(v.position - a);
            float l = d[a * ch] + (d[b * ch] - d[a * ch]) * f;
            float r = ch == 2 ? d[a * ch + 1] + (d[b * ch + 1] - d[a * ch + 1]) * f : l;
            out[2 * i] += l * gl;
            out[2 * i + 1] += r * gr;
            v.position += step;
        }
    }
    EndFinished(s);
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
