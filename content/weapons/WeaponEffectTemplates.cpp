/*
 * Registers the small effects of a shot. Flashes, tracers and shells are rows of numbers turned
 * into one-burst particle systems by a common helper, while the muzzle light is a point light
 * driven by a short clip. The builders capture their numbers or clip by value, so they do not
 * depend on the registering call's locals.
 */
#include "content/weapons/WeaponEffectTemplates.h"

#include <memory>

#include "content/kit/Templates.h"
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace content::weapons {

namespace {

struct Puff {
    int count;
    float lifetime, speed, size, cone, gravity;
    glm::vec4 start, end;
};

void Particles(const char* path, Puff p) {
    kit::Template(path, [p](engine::GameObject& root) {
        auto* ps = root.AddComponent<engine::ParticleSystem>();
        ps->loop = false;
        ps->playOnAwake = false;
        ps->duration = p.lifetime;
        ps->rateOverTime = 0.0f;
        // One burst at time 0 supplies the particles, as the steady rate is zero.
        ps->bursts = {{0.0f, p.count}};
        ps->maxParticles = p.count;
        ps->startLifetime = p.lifetime;
        ps->startSpeed = p.speed;
        ps->startSpeedRandom = p.speed * 0.3f;
        ps->startSize = p.size;
        ps->coneAngle = p.cone;
        ps->gravityModifier = p.gravity;
        ps->colorOverLifetimeStart = p.start;
        ps->colorOverLifetimeEnd = p.end;
    });
}

}  // namespace

void RegisterWeaponEffectTemplates() {
    const glm::vec4 flame{1.0f, 0.8f, 0.35f, 1.0f}, flameEnd{1.0f, 0.45f, 0.1f, 0.0f};
    const glm::vec4 brass{0.85f, 0.65f, 0.25f, 1.0f}, red{0.7f, 0.15f, 0.1f, 1.0f};
    Particles(kMuzzleFlash, {6, 0.05f, 1.5f, 0.1f, 20.0f, 0.0f, flame, flameEnd});
    Particles(kMuzzleFlashHeavy, {12, 0.08f, 2.5f, 0.18f, 35.0f, 0.0f, flame, flameEnd});
    // A single particle with no cone flies straight: 180 units a second for 0.12 s is about 21.6
    // units before the speed spread.
    Particles(kTracer, {1, 0.12f, 180.0f, 0.05f, 0.0f, 0.0f, glm::vec4(1.0f, 0.95f, 0.7f, 1.0f), flameEnd});
    // Start and end colours are equal, so a shell stays opaque while it falls.
    Particles(kShell, {1, 0.6f, 1.8f, 0.025f, 15.0f, 1.0f, brass, brass});
    Particles(kShellShotgun, {1, 0.7f, 1.5f, 0.04f, 15.0f, 1.0f, red, red});

    // The flare's curve finds the light by this name.
    engine::AnimatedProperty::Register<engine::Light>("Light.intensity", &engine::Light::intensity);
    auto flare = std::make_shared<engine::AnimationClip>();
    flare->name = "Flare";
    flare->length = 0.06f;
    flare->curves.push_back({"", "Light.intensity", engine::AnimationCurve({{0.0f, 3.0f}, {0.06f, 0.0f}})});
    kit::Template(kMuzzleLight, [flare](engine::GameObject& root) {
        auto* light = root.AddComponent<engine::Light>();
        light->type = engine::Light::Type::Point;
        light->color = {1.0f, 0.75f, 0.4f, 1.0f};
        light->range = 5.0f;
        // Dark until the clip starts at 3.
        light->intensity = 0.0f;
        auto* anim = root.AddComponent<engine::Animation>();
        anim->AddClip(flare);
        anim->clip = flare;  // flares whenever the pool shows it
    });
}

}  // namespace content::weapons
