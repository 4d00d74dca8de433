/*
 * Drives particle systems with fixed time steps and compares the particle counts with figures
 * worked out from rate, bursts, duration and lifetime. Playing, emitting and having live particles
 * are separate states, and several tests check the moments when they differ. Fields that matter at
 * start-up are set inside a BuildScope, which has to close before time is stepped.
 */
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // Starts from no steady emission and a lifetime of 1 s, so a test adds just what it counts.
    // Callers that set more start-up fields open a BuildScope of their own around this call,
    // because the one in here ends on return.
    ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
        BuildScope build;  // set the fields before Awake starts it
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startLifetime = 1.0f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnSchedule) {
    ParticleSystem* ps;
    {
        BuildScope build;
        ps = Make("Fx");
        ps->duration = 2.0f;
        // Listed out of time order on purpose: the burst at 0 must still come first.
        ps->bursts = {{0.5f, 7}, {0.0f, 3}};
        ps->rateOverTime = 10;
        ps->startLifetime = 10.0f;
    }
    Step(0.1, 1);  // the burst at 0 and one steady particle
    EXPECT_EQ(ps->particleCount(), 3 + 1);
    Step(0.1, 4);  // 0.5 s: the second burst; 5 steady
    EXPECT_EQ(ps->particleCount(), 3 + 7 + 5);
    Step(0.1, 16);  // the loop restarts at 2 s: the first burst again
    // After 21 steps, 2.1 s at 10 per second gives 21 steady ones. The 10 s lifetime means none
    // has died yet, so the counts simply add up.
    EXPECT_EQ(ps->particleCount(), 3 + 7 + 3 + 21);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, OneShotEndsWhenItsParticlesDie) {
    ParticleSystem* ps;
    {
        BuildScope build;
        ps = Make("Fx");
        ps->loop = false;
        ps->duration = 0.5f;
        ps->bursts = {{0.0f, 4}};
    }
    Step(0.1, 1);
    EXPECT_EQ(ps->particleCount(), 4);
    // Now at 0.7 s: past the duration of 0.5 s, but short of the 1 s lifetime. The next run
    // reaches 1.2 s, when the burst is dead.
    RunFor(0.6);
    EXPECT_TRUE(ps->isPlaying());  // done emitting, particles still alive
    EXPECT_FALSE(ps->isEmitting());
    RunFor(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

// A pooled one-shot is played again while its last particles still fade: it starts a new cycle.
TEST_F(ParticleSystemTest, PlayAfterTheCycleEndedStartsAgainWhileParticlesFade) {
    ParticleSystem* ps;
    {
        BuildScope build;
        ps = Make("Fx");
        ps->loop = false;
        ps->duration = 0.5f;
        ps->bursts = {{0.0f, 4}};
    }
    RunFor(0.7);
    ASSERT_FALSE(ps->isEmitting());
    ASSERT_EQ(ps->particleCount(), 4);
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    Step(0.05, 1);
    // At 0.75 s the first four are still alive and the new cycle's burst adds four. The small
    // time() shows that the clock began again.
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_LT(ps->time(), 0.1f);
}

TEST_F(ParticleSystemTest, StopAndPlayReachChildren) {
    ParticleSystem *parent, *child;
    {
        BuildScope build;
        parent = Make("Parent");
        child = Make("Child", parent->transform());
        parent->rateOverTime = child->rateOverTime = 20;
    }
    Step(0.1, 2);
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    int alive = child->particleCount();
    EXPECT_GT(alive, 0);
    Step(0.1, 1);
    EXPECT_LE(child->particleCount(), alive);  // no new ones; the old ones fade out
    // Longer than the 1 s lifetime, so whatever was alive at the Stop is gone.
    RunFor(1.0);
    EXPECT_EQ(child->particleCount(), 0);
    // Passing false leaves the children out; Stop above reached them by default.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLifeWithinThePool) {
    ParticleSystem* ps;
    {
        BuildScope build;
        ps = Make("Fx");
        ps->startColor = {1, 0.5f, 0, 1};
        ps->colorOverLifetimeStart = {1, 1, 1, 1};
        ps->colorOverLifetimeEnd = {1, 1, 1, 0};
        ps->startSize = 2.0f;
        ps->sizeOverLifetimeStart = 1.0f;
        ps->sizeOverLifetimeEnd = 0.0f;
        ps->startSpeed = 0;
        ps->maxParticles = 5;
        ps->playOnAwake = false;
    }
    ps->Emit(8);
    // Emit works without Play, but maxParticles cuts the eight down to five.
    EXPECT_EQ(ps->particleCount(), 5);
    // Half of the 1 s lifetime: alpha 1 * 0.5, green 0.5 * 1, size 2 * 0.5.
    Step(0.25, 2);
    const auto& p = ps->particles().front();
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(p.currentSize, 1.0f, 1e-3f);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
