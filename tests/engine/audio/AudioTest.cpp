/*
 * Plays synthesised clips and checks voices, levels, positions and sample creation against numbers
 * worked out by hand. Playback moves on in one of two ways: with the device closed, the fixture's
 * frame steps advance it; with the device marked open, the test calls the mixer's render itself
 * and measures the output. The open flag and the play history belong to the mixer, not to a test,
 * so the fixture resets them around each one. The last part builds wave files in memory and checks
 * what the reader makes of them.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/io/ContentError.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;

// A constant wave makes a channel's mean equal to the value times its gain. At the default rate a
// sample lasts one millisecond, so 0.3 s is 300 samples. The value is captured by copy because the
// wave may run long after this call has returned.
std::shared_ptr<AudioClip> Constant(const char* name, float seconds, float value = 0.5f, int rate = 1000) {
    return AudioClip::Synthesize(
        name, seconds, [value](float) { return value; }, rate);
}

class AudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The history is static, so plays from an earlier test would otherwise be counted in this
        // one.
        AudioMixer::ClearHistory();
        AudioMixer::SetDeviceOpen(false);
    }
    void TearDown() override {
        AudioMixer::SetDeviceOpen(false);
        EngineTest::TearDown();
    }
    // The object is active, so the component wakes inside AddComponent, while it still has no
    // clip. The flag is cleared before the clip is set, which leaves the start of playback to the
    // test.
    AudioSource* Source(const char* name, std::shared_ptr<AudioClip> clip = nullptr) {
        auto* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        return s;
    }
    // The mean of each channel over a short render.
    static std::pair<float, float> Level(int frames = 100, int rate = 1000) {
        std::vector<float> buf(size_t(frames) * 2);
        // Rendering also moves playback on, by 100 / 1000 = 0.1 s with the defaults, so with the
        // device open this call is the clock as well as the meter. Frames are interleaved: left at
        // 2i, right at 2i + 1.
        AudioMixer::Render(buf.data(), frames, rate);
        float l = 0, r = 0;
        for (int i = 0; i < frames; ++i) {
            l += buf[size_t(2 * i)];
            r += buf[size_t(2 * i + 1)];
        }
        return {l / float(frames), r / float(frames)};
    }
};

TEST_F(AudioTest, OverlappingOneShotsPlayTogetherInTheSilentBackend) {
    auto* src = Source("fireSound");
    auto shot = Constant("Weapon_clipin", 0.3f);
    src->PlayOneShot(shot);
    // Staggers the two 0.3 s shots: after the later run of 0.25 s the first is 0.35 s old and
    // over, while the second is at 0.25 s and still sounds.
    Step(0.1);
    src->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(AudioMixer::activeVoices(), 2);
    ASSERT_EQ(AudioMixer::history().size(), 2u);
    for (auto& rec : AudioMixer::history()) {
        EXPECT_EQ(rec.clip->name, "Weapon_clipin");
        EXPECT_EQ(rec.objectName, "fireSound");
        EXPECT_TRUE(rec.oneShot);
    }
    EXPECT_FLOAT_EQ(AudioMixer::history()[1].volume, 0.5f);
    EXPECT_TRUE(src->isPlaying());
    RunFor(0.25);  // the first has ended, the second plays on
    EXPECT_EQ(AudioMixer::activeVoices(), 1);
    EXPECT_TRUE(src->isPlaying());
    RunFor(0.1);
    EXPECT_FALSE(src->isPlaying());

    // A full history keeps the newest plays, oldest first.
    auto* other = Source("deployInSound");
    for (int i = 0; i < 300; ++i) (i % 2 ? other : src)->PlayOneShot(shot, float(i) / 300.0f);
    const auto& h = AudioMixer::history();
    ASSERT_EQ(h.size(), 256u);
    for (size_t i = 0; i < h.size(); ++i) {
        // Of the 300 plays the last 256 remain, so entry 0 is play 44 (even, from fireSound) and
        // entry 255 is play 299. The volume i / 300 serves as each play's number.
        int play = 300 - 256 + int(i);
        EXPECT_FLOAT_EQ(h[i].volume, float(play) / 300.0f) << i;
        EXPECT_EQ(h[i].objectName, play % 2 ? "deployInSound" : "fireSound") << i;
    }
}

TEST_F(AudioTest, MixerAppliesVolumePitchLoopAndSpatialBlend) {
    auto* listenerObject = GameObject::Create("Main Camera");
    listenerObject->AddComponent<engine::AudioListener>();
    AudioMixer::SetDeviceOpen(true);  // the test renders by hand

    // Levels start from the 0.5 wave. Fully to one side, the near channel gets 0.5 * 1.4142 =
    // 0.7071 and the other 0. Ahead at distance 4, both get 0.5 / 4 = 0.125. Half blend lies
    // midway between flat and spatial: (0.5 + 0.7071) / 2 = 0.6036 and (0.5 + 0) / 2 = 0.25.
    struct Case {
        const char* what;
        float volume, pitch, blend;
        glm::vec3 position;
        float left, right;
    } cases[] = {
        {"plain", 1, 1, 0, {0, 0, 0}, 0.5f, 0.5f},
        {"half volume", 0.5f, 1, 0, {0, 0, 0}, 0.25f, 0.25f},
        {"spatial, to the right", 1, 1, 1, {1, 0, 0}, 0.0f, 0.7071f},
        {"spatial, ahead and far", 1, 1, 1, {0, 0, 4}, 0.125f, 0.125f},
        {"half spatial, to the left", 1, 1, 0.5f, {-1, 0, 0}, 0.6036f, 0.25f},
        {"beyond the maximum distance", 1, 1, 1, {0, 0, 600}, 0.0f, 0.0f},
    };
    for (auto& c : cases) {
        auto* s = Source(c.what, Constant("tone", 1.0f));
        s->volume = c.volume;
        s->pitch = c.pitch;
        s->spatialBlend = c.blend;
        s->transform()->SetPosition(c.position);
        s->Play();
        auto [l, r] = Level();
        EXPECT_NEAR(l, c.left, 2e-3f) << c.what;
        EXPECT_NEAR(r, c.right, 2e-3f) << c.what;
        // The clip lasts 1 s and only 0.1 s was rendered, so without this the voice would add to
        // the next case's level.
        s->Stop();
    }

    // Pitch 2 plays the second in half the time; a looping source keeps going.
    auto* fast = Source("fast", Constant("tone", 1.0f));
    fast->pitch = 2;
    fast->Play();
    // 400 frames are 0.4 s of output and, at pitch 2, 0.8 s of the clip. The next 120 would bring
    // it to 1.04 s, past its end.
    Level(400);
    EXPECT_TRUE(fast->isPlaying());
    EXPECT_NEAR(fast->time(), 0.8f, 1e-3f);
    Level(120);
    EXPECT_FALSE(fast->isPlaying());
    auto* looped = Source("music", Constant("bgm", 0.2f));
    looped->loop = true;
    looped->Play();
    // One second is five rounds of the 0.2 s clip.
    Level(1000);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(Level().first, 0.5f, 1e-3f);
}

TEST_F(AudioTest, PlayOnAwakeAndDisablingStops) {
    auto* go = GameObject::Create("bgm");
    // Must come before AddComponent: on an active object the component would wake at once, before
    // it had a clip to play.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = Constant("music", 5.0f);
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Step(0.5);
    EXPECT_NEAR(s->time(), 0.5f, 0.01f);
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // an inactive source stays silent
    EXPECT_FALSE(s->isPlaying());
    // While a device renders, the silent backend leaves playback to it.
    go->SetActive(true);
    AudioMixer::SetDeviceOpen(true);
    Step(0.5, 4);
    // Reactivation started the clip from its beginning, and the four frames of 0.5 s did not move
    // it because nothing here calls Render.
    EXPECT_NEAR(s->time(), 0.0f, 1e-6f);
}

// Builds a 44-byte header followed by the samples, with numbers written low byte first. Nothing is
// validated, so a test can ask for a format the reader must refuse.
std::string Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& pcm) {
    std::string w;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(char(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(char(v));
        w.push_back(char(v >> 8));
    };
    w += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    u32(uint32_t(36 + pcm.size()));
    w += "WAVEfmt ";
    u32(16);
    u16(uint16_t(format));
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * bits / 8));
    u16(uint16_t(channels * bits / 8));
    u16(uint16_t(bits));
    w += "data";
    u32(uint32_t(pcm.size()));
    w.append(pcm.begin(), pcm.end());
    return w;
}

TEST_F(AudioTest, SynthesisedSamplesWaitUntilAskedFor) {
    int calls = 0;
    // A wave with state, as the noise of the effect sounds has: it must run through exactly once.
    auto clip = AudioClip::Synthesize(
        "Weapon_deploy", 0.2f, [&calls](float) { return float(calls++) * 0.001f; }, 1000);
    EXPECT_FALSE(clip->samplesReady());
    // Count and length come from 0.2 s * 1000 without running the wave.
    EXPECT_EQ(clip->samples(), 200);
    EXPECT_FLOAT_EQ(clip->length(), 0.2f);

    // Without a sound device the clip plays, keeps time and ends without its samples.
    auto* src = Source("deployInSound", clip);
    src->Play();
    RunFor(0.1);
    EXPECT_TRUE(src->isPlaying());
    RunFor(0.15);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(calls, 0);

    const std::vector<float>& data = clip->data();
    EXPECT_TRUE(clip->samplesReady());
    ASSERT_EQ(data.size(), 200u);
    EXPECT_EQ(calls, 200);
    EXPECT_FLOAT_EQ(data[0], 0.0f);
    EXPECT_FLOAT_EQ(data[199], 0.199f);
    // A second request returns the stored samples; running this stateful wave again would give
    // different values.
    clip->data();
    EXPECT_EQ(calls, 200);

    // A device mixes the samples, so its first render makes them.
    int heard = 0;
    src->clip = AudioClip::Synthesize(
        "Weapon_boltin", 0.2f,
        [&heard](float) {
            ++heard;
            return 0.5f;
        },
        1000);
    AudioMixer::SetDeviceOpen(true);
    src->Play();
    EXPECT_GT(Level().first, 0.4f);
    // The render took only 100 frames, yet the wave ran 200 times: the clip is filled whole, not
    // piece by piece.
    EXPECT_EQ(heard, 200);
    // Without a wave the clip is silence of its length.
    auto quiet = AudioClip::Synthesize("quiet", 0.1f, nullptr, 1000);
    EXPECT_EQ(quiet->data(), std::vector<float>(100, 0.0f));
}

TEST_F(AudioTest, ReadsWaveFilesAndRejectsBrokenOnes) {
    // Samples are signed 16-bit, low byte first: 00 40 is 16384 / 32768 = 0.5, 00 C0 is -0.5 and
    // 00 80 is -1. Eight bytes hold four values, which count as two samples of two channels.
    auto stereo =
        AudioClip::FromWav(Wav(1, 2, 8000, 16, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80}), "s", "s.wav");
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->frequency, 8000);
    EXPECT_EQ(stereo->samples(), 2);
    EXPECT_FLOAT_EQ(stereo->data()[0], 0.5f);
    EXPECT_FLOAT_EQ(stereo->data()[1], -0.5f);
    EXPECT_FLOAT_EQ(stereo->data()[3], -1.0f);
    // 8-bit samples are unsigned around 128, so 128 reads as 0 and 0 as (0 - 128) / 128 = -1.
    auto bytes = AudioClip::FromWav(Wav(1, 1, 22050, 8, {128, 255, 0}), "m", "m.wav");
    EXPECT_EQ(bytes->samples(), 3);
    EXPECT_FLOAT_EQ(bytes->data()[0], 0.0f);
    EXPECT_FLOAT_EQ(bytes->data()[2], -1.0f);
    EXPECT_NEAR(bytes->length(), 3.0f / 22050.0f, 1e-9f);

    // The explicit length of 12 keeps the zero bytes in the string, and cutting at 36 leaves the
    // RIFF header (12) and the format chunk (24).
    const std::string broken[] = {
        "",
        std::string("RIFF\x04\0\0\0WAVE", 12),
        Wav(2, 1, 8000, 4, {1, 2}),             // compressed
        Wav(1, 6, 8000, 16, {0, 0}),            // surround
        Wav(1, 1, 0, 16, {0, 0}),               // no rate
        Wav(1, 1, 8000, 16, {}).substr(0, 36),  // no data chunk
    };
    for (const auto& b : broken) EXPECT_THROW(AudioClip::FromWav(b, "x", "x.wav"), engine::ContentError);
    // A data chunk that claims more than the file holds keeps what is there.
    std::string cut = Wav(1, 1, 8000, 16, {0, 0x40, 0, 0x40});
    // The header still claims 4 bytes but 2 remain, which is one 16-bit mono sample.
    cut.resize(cut.size() - 2);
    EXPECT_EQ(AudioClip::FromWav(cut, "c", "c.wav")->samples(), 1);
}

}  // namespace
