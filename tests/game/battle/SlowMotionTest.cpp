#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/PauseStack.h"
#include "engine/core/Time.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "game/common/SceneSoundManager.h"
#include "tests/game/battle/SlowMotionFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using battle_test::MakeSlowMotion;
using battle_test::PlayingClip;
using engine::Time;

class SlowMotionTest : public testing_support::EngineTest {};

TEST_F(SlowMotionTest, WithoutPauseAvailablePauseKeepsTimeRunningAndPlayDoesNothing) {
    auto* sm = MakeSlowMotion(false);
    sm->Pause();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    sm->Play(1);
    sm->Play();
    EXPECT_FALSE(sm->enabled());
    EXPECT_EQ(PlayingClip(sm), "");
    Step(0.1, 5);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST_F(SlowMotionTest, PauseFreezesAndResumeRestoresTimeAndPhysicsStep) {
    auto* sm = MakeSlowMotion();
    sm->Pause();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(sm->enabled());
    sm->Resume();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, sm->defaultFixedDeltaTime);
}

TEST_F(SlowMotionTest, ClipBendsTimeAndPhysicsStepThenHandsTimeBack) {
    auto* sm = MakeSlowMotion();
    ASSERT_EQ(sm->animationNameList.size(), 3u);
    sm->Play(1);
    EXPECT_TRUE(sm->enabled());
    EXPECT_EQ(PlayingClip(sm), "SlowExplosion");
    Step(0.05);
    EXPECT_NEAR(Time::timeScale, 0.2f, 1e-5f);
    EXPECT_NEAR(Time::fixedDeltaTime, 0.2f * sm->defaultFixedDeltaTime, 1e-6f);

    RunFor(10.0, 0.05);  // scaled clip time runs slow at first
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, sm->defaultFixedDeltaTime);
    EXPECT_FALSE(sm->enabled());
    // Once handed back, others may freeze time again.
    engine::PauseToken popup = engine::PauseStack::Request("popup");
    Step(0.05, 3);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
}

// A popup opened while a curve runs keeps the game frozen; the curve resumes under it once the
// popup and the slow motion's own pause are released, in whichever order.
TEST_F(SlowMotionTest, ClipDoesNotThawAPauseHeldByAnother) {
    auto* sm = MakeSlowMotion();
    sm->Play(1);
    Step(0.05);
    engine::PauseToken popup = engine::PauseStack::Request("popup");
    Step(0.05, 3);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    sm->Pause();
    popup.Release();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);  // the slow motion's pause still stands
    sm->Resume();
    Step(0.05);
    EXPECT_NEAR(Time::timeScale, 0.2f, 1e-5f);
    sm->Pause();
    engine::Object::Destroy(sm->gameObject());  // its pause goes with it
    Step(0.05);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST_F(SlowMotionTest, IndexOutsideTheClipListOnlyEnables) {
    auto* sm = MakeSlowMotion();
    sm->timeScale = 0.5f;
    sm->Play(3);
    EXPECT_TRUE(sm->enabled());
    EXPECT_EQ(PlayingClip(sm), "");
    Step(0.05);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
}

TEST_F(SlowMotionTest, KeypadMinusReplaysTheDefaultClip) {
    auto* sm = MakeSlowMotion();
    sm->Play(2);
    Step(0.05);
    engine::Input::SetKey(engine::Key::KeypadMinus, true);
    Step(0.05);
    engine::Input::Reset();
    EXPECT_EQ(PlayingClip(sm), "SlowDefault");
    Step(0.05);
    EXPECT_NEAR(Time::timeScale, 0.5f, 0.05f);
}

TEST_F(SlowMotionTest, DestroyRestoresNormalTime) {
    auto* sm = MakeSlowMotion();
    sm->Play(2);
    Step(0.05);
    ASSERT_LT(Time::timeScale, 1.0f);
    engine::Object::Destroy(sm->gameObject());
    Step(0.05);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

TEST_F(SlowMotionTest, InstanceIsCreatedOnDemandWithoutTakingOverTime) {
    auto* sm = game::SlowMotion::instance();
    EXPECT_EQ(sm->gameObject()->name, "_SlowMotion");
    EXPECT_EQ(game::SlowMotion::instance(), sm);
    engine::PauseStack::SetSlowMotion(0.5f);
    engine::PauseToken popup = engine::PauseStack::Request("popup");
    Step(0.05);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    popup.Release();
    Step(0.05);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    engine::PauseStack::SetSlowMotion(1.0f);
    engine::PauseToken again = engine::PauseStack::Request("popup");
    Step(0.05);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
}

TEST_F(SlowMotionTest, EverySoundOfTheScenePitchesWithTheTimeScale) {
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    auto* hit = engine::GameObject::Create("Hit", music->transform())->AddComponent<engine::AudioSource>();
    auto* sound = engine::GameObject::Create("Sound")->AddComponent<game::SceneSoundManager>();
    auto* sm = MakeSlowMotion();
    Step(0.05);  // the manager takes the scene's sources before its first frame
    ASSERT_EQ(sound->effectSources.size(), 2u);
    sm->Play(1);
    Step(0.05);
    EXPECT_NEAR(sound->pitchEffect, 0.2f, 1e-5f);
    EXPECT_NEAR(music->pitch, 0.2f, 1e-5f);
    EXPECT_NEAR(hit->pitch, 0.2f, 1e-5f);
    engine::Object::Destroy(hit->gameObject());  // a vanished source is skipped
    engine::Object::Destroy(sound->gameObject());
    Step(0.05);
    EXPECT_FLOAT_EQ(music->pitch, 1.0f);
}

// The shipped curves end back at normal time; the sounds must end back at normal pitch too,
// whatever the frame rate, even though the curve's last frames move the pitch by less than the
// step that is worth touching every source for.
TEST_F(SlowMotionTest, SoundsReturnToNormalPitchWhenAClipEnds) {
    content::RegisterSlowMotionTemplate();
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    engine::GameObject::Create("Sound")->AddComponent<game::SceneSoundManager>();
    auto* sm =
        engine::Resources::Load<engine::Prefab>("Battle/SlowMotion")->Instantiate()->GetComponent<game::SlowMotion>();
    Step();
    for (double dt : {1.0 / 60.0, 1.0 / 45.0, 1.0 / 30.0}) {
        for (int clip : {0, 1, 2}) {
            sm->Play(clip);
            RunFor(15.0, dt);
            ASSERT_FALSE(sm->enabled()) << "clip " << clip << " at " << 1.0 / dt << " fps";
            EXPECT_EQ(Time::timeScale, 1.0f);
            EXPECT_EQ(music->pitch, 1.0f) << "clip " << clip << " at " << 1.0 / dt << " fps";
        }
    }
}

}  // namespace
