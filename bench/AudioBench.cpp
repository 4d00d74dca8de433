#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// A battle's sound: an automatic weapon firing a one-shot every frame from a sound player
// under the camera, and 20 monsters humming in the world, mixed at the silent backend's rate.
void BM_MixBattleSound(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    engine::AudioMixer::SetDeviceOpen(false);
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->AddComponent<engine::AudioListener>();
    auto shot = engine::AudioClip::Synthesize("Weapon_fire", 0.2f, [](float t) { return std::sin(t * 2000.0f); });
    auto hum = engine::AudioClip::Synthesize("Monster_idle", 1.0f, [](float t) { return 0.2f * std::sin(t * 300.0f); });
    auto* fire = engine::GameObject::Create("AssaultRifleFireSoundPlayer", camera->transform())
                     ->AddComponent<engine::AudioSource>();
    // This source gets no clip of its own; it sounds only through PlayOneShot.
    fire->playOnAwake = false;
    for (int i = 0; i < 20; ++i) {
        auto* go = engine::GameObject::Create("MonsterVoiceSource");
        // NOLINTNEXTLINE(bugprone-integer-division): the row
        go->transform()->SetPosition({float(i % 5) * 3.0f - 6.0f, 1.0f, 5.0f + float(i / 5) * 4.0f});
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = hum;
        s->loop = true;
        s->spatialBlend = 1.0f;
        // Pitches run from 0.8 to 1.18, so no two monsters play the shared clip at the same speed.
        s->pitch = 0.8f + 0.02f * float(i);
    }
    // A 0.2 s shot lasts 12 of these frames, so shots overlap; 300 frames are 5 s of game time.
    for (int i = 0; i < 300; ++i) {  // fills the play history
        fire->PlayOneShot(shot);
        clock.Advance(1.0 / 60.0);
        eng.Step();
    }
    bench::RunCountingAllocations(state, [&](int64_t) {
        clock.Advance(1.0 / 60.0);
        fire->PlayOneShot(shot, 0.8f);
        eng.Step();
    });
    // Read after the loop, so it shows the voices left by the last step, not an average.
    state.counters["voices"] = double(engine::AudioMixer::activeVoices());
}
BENCHMARK(BM_MixBattleSound)->Unit(benchmark::kMicrosecond);

}  // namespace
