/*
 * Builds the one-shot particle and sound prefabs for hits, breaking objects and a monster
 * explosion. Each entry in the registration list pairs the particle numbers with the numbers for a
 * synthesized noise, and Register turns the pair into a load-time step that makes the clip and
 * hands back a builder for the root object. Particle system and audio source are both set not to
 * play on awake, so other code has to start them on an instance. The rocket's blast is the
 * exception: the weapons code builds it and it just gets its path here.
 */
#include "content/templates/WorldEffectTemplates.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/kit/Templates.h"
#include "content/weapons/RocketTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

// Filled by position in the calls below, so field order matters: two swapped floats would still
// compile.
struct Burst {
    int count;
    float lifetime;
    float speed;
    float size;
    float cone;
    float gravity;
    glm::vec4 start;
    glm::vec4 end;
};

// A short noise crack with an exponential tail over a tone; `seed` keeps each sound its own.
struct Crack {
    float seconds;
    float decay;
    float tone;
    uint32_t seed;

    std::shared_ptr<engine::AudioClip> Synthesize(const std::string& name) const {
        uint32_t state = seed;
        const float d = decay, f = tone;
        // The lambda keeps its own running state and advances it once per sample, so a given seed
        // repeats the same waveform when the samples are taken in order.
        return engine::AudioClip::Synthesize(name, seconds, [state, d, f](float t) mutable {
            state = state * 1664525u + 1013904223u;
            // Dropping the low 8 bits leaves 24, so the quotient runs from 0 to just under 1 and
            // the noise from -1 to just under 1.
            const float noise = float(state >> 8) / float(1u << 24) * 2.0f - 1.0f;
            const float body = std::sin(6.2831853f * f * t);
            // The weights add up to 1, so the output stays within 0.8 either way. The decay has to
            // suit the length: 40 over 0.12 s ends at exp(-4.8), under 1%, so the clip does not
            // stop on an audible step.
            return (0.7f * noise + 0.3f * body) * std::exp(-d * t) * 0.8f;
        });
    }
};

// The sound is made when the template is first loaded, not at start-up.
void Register(const std::string& path, Burst b, Crack crack) {
    // Takes the part after the last slash, "HitVehicle" from "Effects/HitVehicle". With no slash,
    // rfind gives npos, which wraps to 0 when 1 is added, and the whole path is used.
    const std::string name = path.substr(path.rfind('/') + 1);
    kit::TemplateOnLoad(path, [name, b, crack]() -> engine::Prefab::Builder {
        std::shared_ptr<const engine::AudioClip> sound = crack.Synthesize(name);
        return [b, sound](engine::GameObject& root) {
            auto* ps = root.AddComponent<engine::ParticleSystem>();
            ps->loop = false;
            ps->playOnAwake = false;
            ps->duration = b.lifetime;
            // With no steady rate, the single burst at time 0 is the whole emission, and the
            // particle cap equals its count so that none is cut off.
            ps->rateOverTime = 0.0f;
            ps->bursts = {{0.0f, b.count}};
            ps->maxParticles = b.count;
            ps->startLifetime = b.lifetime;
            ps->startLifetimeRandom = b.lifetime * 0.3f;
            ps->startSpeed = b.speed;
            ps->startSpeedRandom = b.speed * 0.5f;
            ps->startSize = b.size;
            ps->coneAngle = b.cone;
            ps->gravityModifier = b.gravity;
            ps->colorOverLifetimeStart = b.start;
            ps->colorOverLifetimeEnd = b.end;
            ps->sizeOverLifetimeEnd = 1.6f;
            if (sound) {
                auto* src = root.AddComponent<engine::AudioSource>();
                src->clip = sound;
                src->playOnAwake = false;
                src->spatialBlend = 1.0f;
                src->minDistance = 3.0f;
            }
        };
    });
}

}  // namespace

void RegisterWorldEffectTemplates() {
    const glm::vec4 spark{1.0f, 0.85f, 0.4f, 1.0f}, sparkEnd{1.0f, 0.4f, 0.1f, 0.0f};
    const glm::vec4 dust{0.6f, 0.55f, 0.5f, 0.9f}, dustEnd{0.5f, 0.5f, 0.5f, 0.0f};
    const glm::vec4 goo{0.5f, 0.9f, 0.3f, 1.0f}, gooEnd{0.2f, 0.5f, 0.1f, 0.0f};
    const glm::vec4 gold{1.0f, 0.85f, 0.2f, 1.0f}, goldEnd{1.0f, 0.95f, 0.6f, 0.0f};

    Register("Effects/HitVehicle", {12, 0.25f, 6.0f, 0.08f, 35.0f, 0.5f, spark, sparkEnd},
             Crack{0.12f, 40.0f, 1800.0f, 11u});
    Register("Effects/HitWorld", {10, 0.5f, 2.5f, 0.15f, 30.0f, 0.8f, dust, dustEnd}, Crack{0.1f, 45.0f, 400.0f, 12u});
    weapons::RegisterExplosionTemplate("Effects/explosionSmoke");  // the rocket's blast
    Register("Effects/explosionMonster", {36, 1.0f, 4.0f, 0.8f, 80.0f, 0.2f, goo, gooEnd},
             Crack{0.9f, 5.0f, 80.0f, 14u});
    Register("Effects/OBJbreakFlyweapon", {14, 0.6f, 3.0f, 0.12f, 60.0f, 1.0f, dust, dustEnd},
             Crack{0.2f, 25.0f, 700.0f, 15u});
    Register("Effects/OBJbreakJar", {18, 0.7f, 3.0f, 0.14f, 60.0f, 1.2f, {0.75f, 0.5f, 0.3f, 1.0f}, dustEnd},
             Crack{0.25f, 20.0f, 900.0f, 16u});
    for (int lv = 1; lv <= 5; ++lv) {
        const std::string n = "OBJbreakGoldLv" + std::to_string(lv);
        // Higher levels throw more and faster pieces with a higher ring: level 1 gives 12
        // particles at speed 2.4 and a 1350 Hz tone, level 5 gives 28 at speed 4 and 1950 Hz. The
        // seeds run from 21 to 25, clear of the other entries.
        Register("Effects/" + n, {8 + 4 * lv, 0.8f, 2.0f + 0.4f * float(lv), 0.1f, 50.0f, 0.6f, gold, goldEnd},
                 Crack{0.3f, 12.0f, 1200.0f + 150.0f * float(lv), 20u + uint32_t(lv)});
    }
    Register("Effects/OBJbreakAmmoKit", {14, 0.7f, 2.5f, 0.12f, 50.0f, 0.8f, {0.9f, 0.8f, 0.3f, 1.0f}, dustEnd},
             Crack{0.2f, 18.0f, 600.0f, 30u});
    Register("Effects/OBJbreakBox", {16, 0.7f, 2.5f, 0.15f, 55.0f, 1.0f, {0.7f, 0.5f, 0.3f, 1.0f}, dustEnd},
             Crack{0.25f, 16.0f, 250.0f, 31u});
    Register("Effects/OBJbreakMedKit", {14, 0.7f, 2.5f, 0.12f, 50.0f, 0.8f, {0.9f, 0.2f, 0.2f, 1.0f}, dustEnd},
             Crack{0.2f, 18.0f, 700.0f, 32u});
}

}  // namespace content
