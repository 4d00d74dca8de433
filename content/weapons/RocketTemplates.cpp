/*
 * Builds the prefabs for the launcher's rocket, its explosion and the stim pack's screen effect,
 * out of primitive meshes, particle systems, lights, tweens and sounds computed sample by sample.
 * The explosion and the stim effect make their clips when the template is loaded, and their
 * builders then hold shared pointers to them, so instances use the same sound. The rocket needs no
 * such step and is registered with a plain builder. Registering the rocket does not register its
 * blast; that is a separate call which takes the path from the caller.
 */
#include "content/weapons/RocketTemplates.h"

#include <cmath>
#include <memory>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "content/weapons/WeaponSounds.h"
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UISprite.h"
#include "game/weapons/RocketMissile.h"
#include "game/weapons/WorldRaycastRocket.h"

namespace content::weapons {

namespace {

constexpr float kTau = 6.2831853f;

// Smoke is drawn blended over the scene, not added to it: it darkens what it covers.
std::shared_ptr<engine::Material> SmokeMaterial() {
    // Built on first use and then shared by the rocket's trail and the blast's smoke, so a change
    // made through one of them shows in both.
    static auto material = [] {
        auto m = std::make_shared<engine::Material>("RocketSmoke");
        m->blend = engine::Material::Blend::Transparent;
        m->lit = false;
        return m;
    }();
    return material;
}

// A one-shot system on `go` whose cone points along the object's +Y.
engine::ParticleSystem* Puff(engine::GameObject& go, int count, float lifetime, float speed, float size, float cone,
                             glm::vec4 start, glm::vec4 end) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = lifetime;
    // Everything comes from one burst at time 0, and the cap below matches its count so the full
    // burst fits.
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, count}};
    ps->maxParticles = count;
    ps->startLifetime = lifetime;
    // The random parts scale with the base values, so a long-lived puff also varies more: 1.8 s
    // gets 0.72 s, 0.55 s gets 0.22 s.
    ps->startLifetimeRandom = lifetime * 0.4f;
    ps->startSpeed = speed;
    ps->startSpeedRandom = speed * 0.6f;
    ps->startSize = size;
    ps->coneAngle = cone;
    ps->colorOverLifetimeStart = start;
    ps->colorOverLifetimeEnd = end;
    return ps;
}

// A low rumble under a sharp crack: filtered noise falling off over a second and a half.
std::shared_ptr<engine::AudioClip> BoomClip() {
    Noise noise{4242u};
    float low = 0.0f, lower = 0.0f;
    // The filter states are captured by value and changed from sample to sample, so the result
    // depends on samples being computed in time order.
    return engine::AudioClip::Synthesize("RocketExplosion", 1.6f, [noise, low, lower](float t) mutable {
        const float n = noise.Next();
        // Two one-pole low-pass filters in a row. After a single noise value of 1 from silence,
        // `low` is 0.12 and `lower` 0.006, which is why the rumble is multiplied by 6 further
        // down.
        low += (n - low) * 0.12f;
        lower += (low - lower) * 0.05f;
        const float crack = n * std::exp(-30.0f * t);
        // The factor inside the sine makes the pitch fall: the frequency is 48 * (1 - 0.6t), so 48
        // Hz at the start, about 34 Hz at half a second and near 2 Hz at 1.6 s. A much longer clip
        // would carry it past zero and make it rise again.
        const float thump = std::sin(kTau * 48.0f * t * (1.0f - 0.3f * t)) * std::exp(-5.0f * t);
        const float rumble = lower * 6.0f * std::exp(-2.2f * t);
        return 0.9f * (0.35f * crack + 0.5f * thump + 0.6f * rumble);
    });
}

// A breath and two quick heartbeats.
std::shared_ptr<engine::AudioClip> StimClip() {
    Noise noise{777u};
    float low = 0.0f;
    return engine::AudioClip::Synthesize("StimScreenPlayer", 1.2f, [noise, low](float t) mutable {
        low += (noise.Next() - low) * 0.08f;
        // The last factor ramps the breath up over the first 0.05 s, so it does not start with a
        // click.
        const float hiss = low * std::exp(-4.0f * t) * std::min(1.0f, t * 20.0f);
        float beat = 0.0f;
        for (float at : {0.35f, 0.62f}) {
            const float u = t - at;
            // A beat must stay out of the sum until its time has come: for negative u the
            // exponential grows, and at t = 0 the first beat would be scaled by exp(6.3), over
            // 500.
            if (u >= 0.0f) beat += std::sin(kTau * 55.0f * u) * std::exp(-18.0f * u);
        }
        return 0.8f * (0.6f * hiss + 0.7f * beat);
    });
}

std::shared_ptr<engine::AnimationClip> Flash() {
    // The curve below finds the light's field by this name, so the property is registered before
    // the clip is made and the two strings have to match.
    engine::AnimatedProperty::Register<engine::Light>("Light.intensity", &engine::Light::intensity);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Flash";
    clip->length = 0.45f;
    // The curve ends at 0, the same value the template gives the light, so the lamp is dark before
    // and after the flash.
    clip->curves.push_back(
        {"", "Light.intensity", engine::AnimationCurve({{0.0f, 2.2f}, {0.08f, 1.6f}, {0.45f, 0.0f}})});
    return clip;
}

// The rocket flies nose first along +Z: the nose sits at +0.25, the fins, flame and glow at
// negative z. The visible parts hang under one child, while the collider, the missile script and
// the trail belong to the root.
void BuildRocket(engine::GameObject& root) {
    root.layer = engine::LayerMask::NameToLayer("Ignore Raycast");  // gunfire passes through it
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.4f;  // wide enough that a frame's step does not skip a limb
    auto* rocket = root.AddComponent<game::RocketMissile>();

    engine::GameObject* body = kit::Child(root, "Rocket");
    rocket->rocketObject = body;
    const glm::vec4 olive{0.3f, 0.36f, 0.22f, 1.0f}, brass{0.8f, 0.6f, 0.2f, 1.0f}, dark{0.15f, 0.15f, 0.17f, 1.0f};
    engine::GameObject* tube = kit::Child(*body, "Tube");
    // A quarter turn about X brings the mesh's +Y axis onto +Z, the direction of flight.
    tube->transform()->localRotation = engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    kit::Draw(*tube, engine::Mesh::Cylinder(0.07f, 0.5f, 10), "RocketBody", olive);
    engine::GameObject* nose = kit::Child(*body, "Nose", {0.0f, 0.0f, 0.25f});
    nose->transform()->localRotation = engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    kit::Draw(*nose, engine::Mesh::Cone(0.07f, 0.18f, 10), "RocketNose", brass);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* fin = kit::Child(*body, "Fin", {0.0f, 0.0f, -0.2f});
        // Each pivot is turned about the flight axis, to 45, 135, 225 and 315 degrees, and the
        // blade is then offset 0.1 along the pivot's own +Y. That sets the blades in an X around
        // the tube, their centres outside its 0.07 radius.
        fin->transform()->localRotation = engine::Quaternion::Euler(0.0f, 0.0f, 45.0f + 90.0f * float(i));
        engine::GameObject* blade = kit::Child(*fin, "Blade", {0.0f, 0.1f, 0.0f});
        kit::Draw(*blade, engine::Mesh::Box({0.012f, 0.1f, 0.12f}), "RocketFin", dark);
    }
    engine::GameObject* flame = kit::Child(*body, "Flame", {0.0f, 0.0f, -0.3f});
    flame->transform()->localRotation = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    kit::Draw(*flame, engine::Mesh::Cone(0.05f, 0.16f, 8), "RocketFlame", {1.0f, 0.75f, 0.3f, 1.0f}, false);
    auto* glow = kit::Child(*body, "Glow", {0.0f, 0.0f, -0.35f})->AddComponent<engine::Light>();
    glow->type = engine::Light::Type::Point;
    glow->color = {1.0f, 0.65f, 0.3f, 1.0f};
    glow->range = 4.0f;
    glow->intensity = 1.5f;

    // The trail stays in the world where it was let go and thins out behind the rocket.
    engine::GameObject* trail = kit::Child(root, "Trail", {0.0f, 0.0f, -0.35f});
    // The particle cone points along +Y, and this turn sends it to -Z, out behind the rocket. The
    // trail is a child of the root and not of the body, so switching the body off does not take
    // the smoke with it.
    trail->transform()->localRotation = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    auto* smoke = trail->AddComponent<engine::ParticleSystem>();
    smoke->loop = true;
    smoke->playOnAwake = false;
    smoke->rateOverTime = 90.0f;
    // Enough for the steady state: 90 per second at 0.6 s keeps about 54 alive, and even if all
    // lived 0.9 s it would be 81.
    smoke->maxParticles = 90;
    smoke->startLifetime = 0.6f;
    smoke->startLifetimeRandom = 0.3f;
    smoke->startSpeed = 1.0f;
    smoke->startSpeedRandom = 0.5f;
    smoke->startSize = 0.18f;
    smoke->coneAngle = 12.0f;
    smoke->radius = 0.03f;
    smoke->colorOverLifetimeStart = {0.95f, 0.85f, 0.7f, 0.8f};
    smoke->colorOverLifetimeEnd = {0.55f, 0.53f, 0.52f, 0.0f};
    smoke->material = SmokeMaterial();
    smoke->sizeOverLifetimeEnd = 3.0f;
}

// The wash is drawn at -20 and the rim at -19, both below zero. The wash is 4096 square, far
// larger than the 1280 by 720 rim, so it covers wide and tall screens too.
void BuildStimScreen(engine::GameObject& root, const std::shared_ptr<const engine::AudioClip>& sound) {
    // A cold green wash over the whole screen and a pulsing rim; touches pass through.
    auto* wash = kit::Sprite(root, "Wash", "popup_dim", {0, 0}, {4096, 4096}, -20, engine::UISprite::Type::Simple);
    wash->color = {0.35f, 1.0f, 0.65f, 0.07f};
    auto* rim = kit::Sprite(root, "Rim", "screen_stim", {0, 0}, {1280, 720}, -19, engine::UISprite::Type::Simple);
    rim->atlas = "HUD";
    // The pulse is on the rim's object and the fade on the root, so the two alpha tweens never
    // write to the same one. There and back takes 1.2 s.
    auto* pulse = rim->gameObject()->AddComponent<engine::TweenAlpha>();
    pulse->from = 1.0f;
    pulse->to = 0.45f;
    pulse->duration = 0.6f;
    pulse->style = engine::UITweener::Style::PingPong;
    pulse->method = engine::UITweener::Method::EaseInOut;
    auto* fade = root.AddComponent<engine::TweenAlpha>();  // the effect fades in when played
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.25f;
    auto* src = root.AddComponent<engine::AudioSource>();
    src->clip = sound;
    src->playOnAwake = false;
}

}  // namespace

// The path decides where the blast is found. The outer function runs at load and makes the boom
// and the flash clip once; the inner one builds the object around them.
void RegisterExplosionTemplate(const char* path) {
    kit::TemplateOnLoad(path, []() -> engine::Prefab::Builder {
        std::shared_ptr<const engine::AudioClip> boom = BoomClip();
        std::shared_ptr<engine::AnimationClip> flash = Flash();
        return [boom, flash](engine::GameObject& root) {
            auto* fire =
                Puff(root, 36, 0.55f, 7.0f, 1.1f, 85.0f, {0.9f, 0.5f, 0.15f, 0.85f}, {0.6f, 0.15f, 0.02f, 0.0f});
            fire->sizeOverLifetimeEnd = 2.2f;
            fire->radius = 0.4f;
            // The smoke lives 1.8 s against 0.55 s for the fire, and longer than the 1.6 s boom,
            // so it decides how long an instance must stay active to play out.
            auto* smoke = Puff(*kit::Child(root, "Smoke"), 28, 1.8f, 2.5f, 1.4f, 60.0f, {0.35f, 0.32f, 0.3f, 0.85f},
                               {0.2f, 0.2f, 0.2f, 0.0f});
            smoke->gravityModifier = -0.15f;  // the cloud rises
            smoke->material = SmokeMaterial();
            smoke->sizeOverLifetimeEnd = 2.8f;
            smoke->radius = 0.6f;
            auto* sparks = Puff(*kit::Child(root, "Sparks"), 30, 0.7f, 12.0f, 0.09f, 90.0f, {1.0f, 0.9f, 0.5f, 1.0f},
                                {1.0f, 0.4f, 0.1f, 0.0f});
            sparks->gravityModifier = 1.2f;
            auto* light = kit::Child(root, "Flash", {0.0f, 0.5f, 0.0f})->AddComponent<engine::Light>();
            light->type = engine::Light::Type::Point;
            light->color = {1.0f, 0.6f, 0.25f, 1.0f};
            light->range = 8.0f;
            light->intensity = 0.0f;
            // The animation is put on the light's own object, since the clip's curve drives that
            // light's intensity.
            auto* anim = light->gameObject()->AddComponent<engine::Animation>();
            anim->AddClip(flash);
            anim->clip = flash;  // flashes whenever the pool shows it
            auto* src = root.AddComponent<engine::AudioSource>();
            src->clip = boom;
            src->playOnAwake = false;
            src->spatialBlend = 1.0f;
            src->minDistance = 6.0f;
        };
    });
}

void RegisterRocketTemplates() {
    // Registered under the game's own constant, so launcher and template cannot drift apart on the
    // path.
    kit::Template(game::WorldRaycastRocket::ROCKET_PATH, BuildRocket);
    kit::TemplateOnLoad("Effects/UIEffect/StimScreenPlayer", []() -> engine::Prefab::Builder {
        std::shared_ptr<const engine::AudioClip> sound = StimClip();
        return [sound](engine::GameObject& root) { BuildStimScreen(root, sound); };
    });
}

}  // namespace content::weapons
