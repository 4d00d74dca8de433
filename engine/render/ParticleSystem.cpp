/*
 * Runs a particle effect on the CPU. Play starts a cycle, and Update passes the frame time to
 * Simulate, which ages and moves the live particles first and then emits new ones, so a new
 * particle stays at its starting point until the next step. Bursts, steady emission and direct
 * calls to Emit all end in Spawn, which enforces the particle limit. Stop ends emission only;
 * Update keeps moving what is left.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
// Effects keep their own random stream so the game's seeded one stays reproducible.
uint32_t nextSeed = 0x9E3779B9u;
}  // namespace

ParticleSystem::ParticleSystem() : rng_(nextSeed += 0x6D2B79F5u) {}
ParticleSystem::~ParticleSystem() { OnDisable(); }

void ParticleSystem::OnEnable() { RenderRegistry::Add(RenderRegistry::particles_, this, registryIndex_); }
void ParticleSystem::OnDisable() { RenderRegistry::Remove(RenderRegistry::particles_, this, registryIndex_); }

void ParticleSystem::Awake() {
    particles_.reserve(size_t(std::max(maxParticles, 0)));
    // Simulate walks the bursts with a single index, so one out of order would hold back those
    // behind it. Bursts changed later must be kept sorted by time.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // Only this system starts here, since each child has its own playOnAwake.
    if (playOnAwake) Play(false);
}

float ParticleSystem::Rand() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
    return float(rng_ & 0xFFFFFF) / float(0x1000000);
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Kept from call to call: pooled effects replay on every hit.
    static std::vector<ParticleSystem*> all = [] {
        std::vector<ParticleSystem*> v;
        v.reserve(64);
        return v;
    }();
    // The callback must not start the same call with children again, as that would clear the list
    // being walked.
    all.clear();
    gameObject()->GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.playing_ && p.emitting_) return;  // after its cycle ended it starts a new one
        // maxParticles may have been raised since Awake.
        if (p.particles_.capacity() < size_t(std::max(p.maxParticles, 0))) p.particles_.reserve(size_t(p.maxParticles));
        p.playing_ = p.emitting_ = true;
        p.time_ = 0.0f;
        p.emitDebt_ = 0.0f;
        p.nextBurst_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.playing_ = p.emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Spawn() {
    // At the limit new particles are dropped; live ones are not replaced.
    if (int(particles_.size()) >= maxParticles) return;
    const Transform* t = transform();
    float a = Rand() * glm::two_pi<float>();
    // The square root spreads particles evenly over the disc: a quarter of them land within half
    // the radius, which is a quarter of the area. The angle is shared with the direction, so
    // particles fly outwards from where they start.
    float r = radius * std::sqrt(Rand());
    float spread = glm::radians(coneAngle) * std::sqrt(Rand());
    glm::vec3 localDir(std::sin(spread) * std::cos(a), std::cos(spread), std::sin(spread) * std::sin(a));
    glm::vec3 localPos(r * std::cos(a), 0.0f, r * std::sin(a));
    Particle p;
    p.position = t->TransformPoint(localPos);
    p.velocity = t->TransformDirection(localDir) * (startSpeed + startSpeedRandom * Rand());
    p.age = 0.0f;
    // The minimum keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(startLifetime + startLifetimeRandom * Rand(), 1e-3f);
    p.size = startSize;
    p.color = startColor * colorOverLifetimeStart;
    p.currentSize = startSize * sizeOverLifetimeStart;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    if (particles_.capacity() < size_t(std::max(maxParticles, 0))) particles_.reserve(size_t(maxParticles));
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move the live particles; the dead are swapped out.
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            // i stays put because the particle moved into this slot has not been aged yet.
            // Particle order is not kept.
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float life = p.age / p.lifetime;
        // Colour is worked out from the current startColor, so changing it recolours live
        // particles, while size uses the value stored at spawn.
        p.color = startColor * glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, life);
        p.currentSize = p.size * glm::mix(sizeOverLifetimeStart, sizeOverLifetimeEnd, life);
        ++i;
    }
    if (!emitting_) {
        return;
    }
    float end = time_ + dt;
    // Bursts and steady emission, cycle by cycle (a long frame may cross a loop boundary).
    while (emitting_) {
        // With duration 5, time 4.9 and a step of 0.3, the first pass covers 0.1 s up to the
        // boundary, and the second covers the remaining 0.2 s of the new cycle.
        float cycleEnd = std::min(end, duration);
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleEnd + 1e-5f) {
            Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // Fractions carry over: a rate of 10 at 60 frames per second adds about 0.167 a frame, so
        // one particle appears every sixth frame.
        emitDebt_ += rateOverTime * (cycleEnd - time_);
        int n = int(emitDebt_ + 1e-4f);  // frame times add up with rounding error
        emitDebt_ -= float(n);
        Emit(n);
        if (end < duration) {
            time_ = end;
            break;
        }
        if (!loop) {
            time_ = duration;
            emitting_ = false;
            break;
        }
        end -= duration;
        time_ = 0.0f;
        nextBurst_ = 0;
        // Without this, a looping system of zero duration would never use up the step and would
        // loop forever.
        if (duration <= 0.0f) break;
    }
    if (!emitting_ && !loop && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
    // Simulate returns early once emission has ended, so the death of the last particle is noticed
    // here.
    if (!emitting_ && !loop && particles_.empty()) playing_ = false;
}

}  // namespace engine
