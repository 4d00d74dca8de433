/*
 * Plays one effect from each world effect pool and checks that its particles and its sound source
 * both run, then that the explosion's particles die out. The first play from a pool takes its slot
 * 0, so the checks read List[0].
 */
#include <gtest/gtest.h>

#include "content/templates/WorldEffectTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/WorldEffects.h"
#include "tests/support/EngineTest.h"

namespace {

class WorldEffectTemplatesTest : public testing_support::EngineTest {};

TEST_F(WorldEffectTemplatesTest, EveryEffectPoolIsFilledAndPlaysParticlesWithSound) {
    content::RegisterWorldEffectTemplates();
    auto* fx = game::WorldEffects::instance();
    fx->Init();
    ASSERT_EQ(fx->effectPoolDic.size(), 14u);
    for (auto& [key, pool] : fx->effectPoolDic) {
        // Each slot is a handle, and all of them must resolve to an object, not just the one
        // played below.
        for (auto& slot : pool.List) ASSERT_NE(slot.Get(), nullptr) << key;
        fx->PlayEffect(key, {0, 1, 0}, {0, 1, 0});
        engine::GameObject* go = pool.List[0].Get();
        EXPECT_TRUE(go->activeSelf()) << key;
        EXPECT_TRUE(go->GetComponent<engine::ParticleSystem>()->isPlaying()) << key;
        EXPECT_TRUE(go->GetComponent<engine::AudioSource>()->isPlaying()) << key;
    }
    // Without a sound device nothing is heard, so no sound is made.
    for (auto& [key, pool] : fx->effectPoolDic)
        EXPECT_FALSE(pool.List[0].Get()->GetComponent<engine::AudioSource>()->clip->samplesReady()) << key;
    Step(0.1);
    // Particles are counted only after a frame has run, since emission takes time to produce them.
    EXPECT_GT(fx->effectPoolDic["explosion"].List[0].Get()->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    RunFor(3.0);  // one-shot effects run out
    EXPECT_FALSE(fx->effectPoolDic["explosion"].List[0].Get()->GetComponent<engine::ParticleSystem>()->IsAlive());
}

}  // namespace
