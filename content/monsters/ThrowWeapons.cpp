/*
 * Sets up the thrown spear and rock and the dust burst as templates. Both projectiles go through
 * Projectile, which puts the trigger and the flying component on the root and lets a look function
 * fill a child named "Body". The look functions are also open to other code, so a weapon in a hand
 * and one in flight can draw the same shapes. Meshes and materials come from a single Looks
 * object, made on first use and kept from then on.
 */
#include "content/monsters/ThrowWeapons.h"

#include <memory>
#include <string>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/monsters/MonsterRig.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "game/units/MonsterThrowWeapon.h"

namespace content::monsters {

namespace {

using engine::GameObject;
using glm::vec3;
using glm::vec4;

// Makes a new material on every call; the sharing comes from SharedLooks, which keeps the results.
std::shared_ptr<engine::Material> Shared(const char* name, vec4 color) {
    return std::make_shared<engine::Material>(name, color);
}

struct Looks {
    std::shared_ptr<engine::Mesh> shaft = engine::Mesh::Cylinder(0.03f, 1.7f, 8);
    std::shared_ptr<engine::Mesh> tip = engine::Mesh::Cone(0.07f, 0.3f, 8);
    std::shared_ptr<engine::Mesh> rock = engine::Mesh::Sphere(0.26f, 7, 5);
    std::shared_ptr<engine::Mesh> chip = engine::Mesh::Box({0.2f, 0.16f, 0.22f});
    std::shared_ptr<engine::Material> wood = Shared("SpearShaft", {0.5f, 0.34f, 0.2f, 1});
    std::shared_ptr<engine::Material> iron = Shared("SpearTip", {0.75f, 0.76f, 0.8f, 1});
    std::shared_ptr<engine::Material> stone = Shared("Rock", {0.52f, 0.48f, 0.44f, 1});
};

// A function-local static is built at the first call, not at program start, and C++ guarantees
// that this happens once. Since every user draws with the same handles, a change to one of these
// materials shows on all spears or rocks.
const Looks& SharedLooks() {
    static const Looks looks;
    return looks;
}

// A turn of the rock about its own axis, so it tumbles in flight.
std::shared_ptr<engine::AnimationClip> TumbleClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>();
        c->name = "Tumble";
        c->length = 0.6f;
        c->loop = true;
        // "Body" is the child that Projectile creates; rename one and the curve loses its target.
        // The end value of 360 is the same attitude as 0, so the loop closes without a jump, at
        // one turn every 0.6 seconds.
        c->curves.push_back({"Body", "localEulerAngles.x", engine::AnimationCurve({{0.0f, 0.0f}, {0.6f, 360.0f}})});
        return c;
    }();
    return clip;
}

// A pooled projectile: the flying component, a trigger on the "Bullet" layer that gunfire can
// hit, and its visible body.
void Projectile(GameObject& root, float speed, float gravityFactor, float radius, void (*look)(GameObject&)) {
    root.layer = engine::LayerMask::NameToLayer("Bullet");
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = radius;
    // The visible part is a child so that it can spin without turning the root, which holds the
    // trigger and the flight.
    GameObject* body = kit::Child(root, "Body");
    look(*body);
    auto* weapon = root.AddComponent<game::MonsterThrowWeapon>();
    weapon->thrownObject = body;
    weapon->speed = speed;
    weapon->gravityFactor = gravityFactor;
    weapon->canBreak = true;
}

}  // namespace

void SpearLook(GameObject& go) {
    const Looks& l = SharedLooks();
    GameObject* shaft = kit::Child(go, "Shaft");
    // The cylinder stands along Y; 90 degrees about X lays it along +Z. At 1.7 long and centred,
    // it reaches 0.85 forward, just short of the tip's origin at 0.95.
    shaft->transform()->SetLocalEulerAngles({90, 0, 0});
    kit::Draw(*shaft, l.shaft, l.wood);
    GameObject* tip = kit::Child(go, "Tip", {0, 0, 0.95f});
    tip->transform()->SetLocalEulerAngles({90, 0, 0});
    kit::Draw(*tip, l.tip, l.iron);
}

void RockLook(GameObject& go) {
    const Looks& l = SharedLooks();
    kit::Draw(go, l.rock, l.stone);
    // Set off centre so that a corner breaks the round outline, which makes the tumbling visible.
    // Its farthest possible reach, about 0.33, stays within the rock's trigger radius of 0.35.
    GameObject* chip = kit::Child(go, "Chip", {0.12f, 0.1f, 0.02f});
    chip->transform()->SetLocalEulerAngles({20, 35, 10});
    kit::Draw(*chip, l.chip, l.stone);
}

void RegisterMonsterEffects() {
    // Earth thrown up around a monster rising out of the ground.
    kit::Template(std::string(kEffectFolder) + "SpawnDust", [](GameObject& root) {
        auto* ps = root.AddComponent<engine::ParticleSystem>();
        ps->loop = false;
        // The burst waits for an explicit play call instead of going off when the object appears.
        ps->playOnAwake = false;
        ps->duration = 0.9f;
        ps->rateOverTime = 0.0f;
        // With a rate of zero, this burst at time 0 is the only source of particles. maxParticles
        // equals its count, so a bigger burst needs a higher limit too.
        ps->bursts = {{0.0f, 28}};
        ps->maxParticles = 28;
        ps->startLifetime = 0.9f;
        ps->startLifetimeRandom = 0.3f;
        ps->startSpeed = 2.2f;
        ps->startSpeedRandom = 1.0f;
        ps->startSize = 0.45f;
        ps->coneAngle = 70.0f;
        ps->radius = 0.6f;
        ps->gravityModifier = 0.5f;
        ps->startColor = {0.5f, 0.42f, 0.32f, 1.0f};
        // Red, green and blue stay at 1 from start to end; only the alpha changes, fading the dust
        // from 0.85 to nothing.
        ps->colorOverLifetimeStart = {1, 1, 1, 0.85f};
        ps->colorOverLifetimeEnd = {1, 1, 1, 0.0f};
        ps->sizeOverLifetimeEnd = 1.8f;
    });
}

void RegisterThrowWeapons() {
    kit::Template("Effects/ThrowWeapon/Spear",
                  [](GameObject& root) { Projectile(root, 18.0f, 0.02f, 0.3f, SpearLook); });
    kit::Template("Effects/ThrowWeapon/Rock", [](GameObject& root) {
        // Thrown from a minotaur's height, from as far as twice its reach: the slope brings it
        // down to a standing player's chest at 30 m and over the head at 15 m only by its size.
        Projectile(root, 13.0f, 0.045f, 0.35f, RockLook);
        // The component sits on the root because the clip's path starts there. The spear gets no
        // such clip.
        root.AddComponent<engine::Animation>()->AddClip(TumbleClip());
    });
}

}  // namespace content::monsters
