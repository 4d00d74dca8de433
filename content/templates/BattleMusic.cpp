#include "content/templates/BattleMusic.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/io/Resources.h"

namespace content {

namespace {

constexpr float kTau = 6.2831853f;

// A loop of eight beats: a bass note per bar under an arpeggio of the chord, in semitones
// above the root.
struct Loop {
    float root;  // Hz
    float bpm;
    int chord[4];  // semitones of the arpeggio
    int bass[2];   // semitones of the two bars' bass notes
};

float Semitone(float root, int n) { return root * std::pow(2.0f, n / 12.0f); }

// The nearest pitch that fits a whole number of cycles into the loop, so every tone is back at
// its starting phase when the loop repeats (a fraction of a hertz off, which nobody hears).
float Fitted(float hz, float length) { return std::round(hz * length) / length; }

std::shared_ptr<engine::AudioClip> Make(const std::string& name, const Loop& l) {
    const float beat = 60.0f / l.bpm;
    const float length = beat * 8.0f;
    float lead[4], bass[2];
    for (int i = 0; i < 4; ++i) lead[i] = Fitted(Semitone(l.root * 2.0f, l.chord[i]), length);
    for (int i = 0; i < 2; ++i) bass[i] = Fitted(Semitone(l.root * 0.5f, l.bass[i]), length);
    return engine::AudioClip::Synthesize(name, length, [lead, bass, beat](float t) {
        const int b = int(t / beat);
        const float inBeat = t - b * beat;
        const float half = beat * 0.5f;
        const int step = int(t / half) % 4;
        const float inStep = t - int(t / half) * half;
        const float tone = std::sin(kTau * lead[step] * t) * std::exp(-6.0f * inStep);
        const float low = std::sin(kTau * bass[(b / 4) % 2] * t);
        const float kick =
            std::sin(kTau * (50.0f + 60.0f * std::exp(-30.0f * inBeat)) * inBeat) * std::exp(-12.0f * inBeat);
        return 0.22f * tone + 0.18f * low + 0.3f * kick;
    });
}

const Loop kLoops[] = {
    {110.0f, 132.0f, {0, 3, 7, 10}, {0, 5}},
    {98.0f, 140.0f, {0, 3, 7, 12}, {0, -2}},
    {123.5f, 126.0f, {0, 5, 7, 10}, {0, 3}},
};

// The menu's calmer loop.
const Loop kMenuLoop = {87.3f, 96.0f, {0, 4, 7, 11}, {0, -3}};

}  // namespace

void RegisterBattleMusic() {
    engine::Resources::Register<engine::AudioClip>("Sound/BGM/MainMenu",
                                                   [] { return Make("Sound/BGM/MainMenu", kMenuLoop); });
    for (int i = 0; i < 3; ++i) {
        const std::string path = "Sound/BGM/Battle" + std::to_string(i + 1);
        const Loop loop = kLoops[i];
        engine::Resources::Register<engine::AudioClip>(path, [path, loop] { return Make(path, loop); });
    }
}

}  // namespace content
