// The generic components that animation clips drive by name: show and hide objects, prepared
// effects and sounds, slow motion and pausing the own animation.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/AnimatorEventDisplayObject.h"
#include "game/weapons/AnimatorEventPlayEffect.h"
#include "game/weapons/AnimatorEventPlaySound.h"
#include "game/weapons/AnimatorEventSlowMotion.h"
#include "tests/game/battle/SlowMotionFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using testing_support::EngineTest;

// Adds nothing to the base; it only gives these tests their own suite name.
class AnimatorEventsTest : public EngineTest {};

TEST_F(AnimatorEventsTest, ShowAndHideTakeEffectOneFrameLaterAndIgnoreBadIndices) {
    engine::GameObject* go = engine::GameObject::Create("Model");
    auto* display = go->AddComponent<game::AnimatorEventDisplayObject>();
    engine::GameObject* a = engine::GameObject::Create("a");
    engine::GameObject* b = engine::GameObject::Create("b");
    a->SetActive(false);
    // The events address this list by position, so the empty middle entry keeps its index and b
    // stays at 2.
    display->objectList = {a, nullptr, b};

    go->SendMessage("ShowObject", 0);
    // The request is only noted; the object changes on the next step, so the old state must still
    // show here.
    EXPECT_FALSE(a->activeSelf());
    Step();
    EXPECT_TRUE(a->activeSelf());

    // One valid request goes first and three unusable ones follow in the same frame, which shows
    // that the bad ones neither fail nor cancel the good one.
    go->SendMessage("HideObject", 2);
    go->SendMessage("HideObject", 1);  // an empty entry
    go->SendMessage("HideObject", 3);  // beyond the list
    go->SendMessage("ShowObject", -1);
    Step();
    EXPECT_FALSE(b->activeSelf());

    // Brought back so that hiding everything has two visible objects to act on, with the empty
    // entry between them.
    b->SetActive(true);
    go->SendMessage("HideAllObject");
    EXPECT_TRUE(a->activeSelf());
    Step();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(AnimatorEventsTest, PreparedEffectsAndSoundsPlayByName) {
    auto clip = engine::AudioClip::Synthesize("growl", 0.2f, [](float t) { return t; });
    // The key is the component's resourcePath joined with an eventList name, "Effects/Monster/" +
    // "dust"; "missing" is left unregistered on purpose.
    engine::Resources::Register<engine::Prefab>("Effects/Monster/dust", [] {
        return std::make_shared<engine::Prefab>("dust", [](engine::GameObject& root) {
            // With automatic start off, a playing system can only be the result of the event.
            root.AddComponent<engine::ParticleSystem>()->playOnAwake = false;
            // A nested system, to check that the event starts the whole hierarchy and not just the
            // root.
            engine::GameObject::Create("puff", root.transform())->AddComponent<engine::ParticleSystem>()->playOnAwake =
                false;
        });
    });
    engine::Resources::Register<engine::Prefab>("Sounds/Monster/growl", [clip] {
        return std::make_shared<engine::Prefab>("growl", [clip](engine::GameObject& root) {
            auto* s = root.AddComponent<engine::AudioSource>();
            s->playOnAwake = false;
            s->clip = clip;
        });
    });

    engine::GameObject* go = engine::GameObject::Create("Model");
    auto* effects = go->AddComponent<game::AnimatorEventPlayEffect>();
    effects->resourcePath = "Effects/Monster/";
    effects->eventList = {"dust", "missing"};
    auto* sounds = go->AddComponent<game::AnimatorEventPlaySound>();
    sounds->resourcePath = "Sounds/Monster/";
    sounds->eventList = {"growl"};

    // Instances exist only after Preload, so the event finds no effect to play and must pass
    // quietly.
    go->SendMessage("PlayEffect", "dust");  // not preloaded: nothing
    effects->Preload();
    sounds->Preload();
    // Two names were listed but one could not be loaded; it is left out of the map rather than
    // stored as an empty entry.
    ASSERT_EQ(effects->eventObjects.size(), 1u);
    engine::GameObject* dust = effects->eventObjects.at("dust");
    EXPECT_EQ(dust->transform()->parent(), go->transform());
    std::vector<engine::ParticleSystem*> ps;
    // The flag includes inactive objects, so the count of two holds whether or not the prepared
    // effect is switched on.
    dust->GetComponentsInChildren(ps, true);
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_FALSE(ps[0]->isPlaying());

    go->SendMessage("PlayEffect", "dust");
    go->SendMessage("PlayEffect", "missing");
    EXPECT_TRUE(ps[0]->isPlaying());
    EXPECT_TRUE(ps[1]->isPlaying());

    ASSERT_EQ(sounds->eventObjects.size(), 1u);
    engine::AudioSource* growl = sounds->eventObjects.at("growl");
    // The prefab above sets no volume, so this pins the level the source has once it is prepared.
    EXPECT_FLOAT_EQ(growl->volume, 0.5f);
    EXPECT_FALSE(growl->isPlaying());
    go->SendMessage("PlaySound", "growl");
    // A name outside the list is ignored and does not disturb the sound already started.
    go->SendMessage("PlaySound", "bark");
    EXPECT_TRUE(growl->isPlaying());

    // Sounds from asset bundles are not looked up here.
    auto* bundled = go->AddComponent<game::AnimatorEventPlaySound>();
    // Path and list match the component that worked above; only the base path differs, so it alone
    // explains the empty map.
    bundled->basePath = game::AnimatorEventPlaySound::eBasePath::Assetbundle;
    bundled->resourcePath = "Sounds/Monster/";
    bundled->eventList = {"growl"};
    bundled->Preload();
    EXPECT_TRUE(bundled->eventObjects.empty());
}

TEST_F(AnimatorEventsTest, APausedAnimationResumesOnTimeOrAtOnceWhenForced) {
    engine::GameObject* go = engine::GameObject::Create("Model");
    auto* animator = go->AddComponent<engine::Animator>();
    go->AddComponent<game::AnimatorEventSlowMotion>();

    // The pause works by setting the animator's speed to 0. The checks at 0.45 and 0.55 seconds
    // bracket its end at 0.5.
    go->SendMessage("OnPauseMotion", 0.5f);
    EXPECT_FLOAT_EQ(animator->speed, 0.0f);
    RunFor(0.45);
    EXPECT_FLOAT_EQ(animator->speed, 0.0f);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);

    go->SendMessage("OnPauseMotion", 0.5f);
    RunFor(0.1);
    // Comes 0.1 seconds into the pause, so the timed resume is still 0.4 seconds away and has to
    // be dropped.
    go->SendMessage("ForceResumeMotion");
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
    // A value that neither pausing nor resuming would set. The run below goes past the original
    // end of the pause, where a leftover resume would turn it to 1.
    animator->speed = 0.3f;
    RunFor(0.6);
    EXPECT_FLOAT_EQ(animator->speed, 0.3f);  // no late resume
}

TEST_F(AnimatorEventsTest, PlaySlowMotionPlaysThePreset) {
    // The component below is given no reference to this object, so it has to find it by itself
    // when the event arrives.
    game::SlowMotion* slow = battle_test::MakeSlowMotion();
    engine::GameObject* go = engine::GameObject::Create("Model");
    go->AddComponent<game::AnimatorEventSlowMotion>();
    go->SendMessage("PlaySlowMotion", 1);
    EXPECT_TRUE(slow->enabled());
    // The event's number is a zero-based index into the preset list, so 1 selects the second clip.
    EXPECT_EQ(battle_test::PlayingClip(slow), slow->animationNameList.at(1));
}

}  // namespace
