/*
 * Turns a description of bones, coloured primitives and colliders into a working monster template.
 * Registering a kind sets up its materials, its synthesised sounds and a template under fixed
 * resource paths, and the work itself waits until those are loaded. For an instance, a Rig builds
 * the skeleton and colliders anew, but the meshes are made once and kept in a slot that the
 * template's instances share. The last step fills in the monster component and adds the mover,
 * animator and clip event receivers. It finds bones and marks by name, so the body has to be
 * complete before it runs.
 */
#include "content/monsters/MonsterRig.h"

#include <cmath>
#include <algorithm>
#include <cstdint>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "content/kit/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableMonster.h"
#include "game/units/DamageFlash.h"
#include "game/weapons/AnimatorEventDisplayObject.h"
#include "game/weapons/AnimatorEventPlayEffect.h"
#include "game/weapons/AnimatorEventPlaySound.h"

namespace content::monsters {

using engine::GameObject;
using engine::Transform;
using glm::vec3;
using glm::vec4;

// Registration and lookup both come through here, which keeps the paths in step. "Soldier" with
// variant 3 ends in "Materials/Soldier_Color3".
std::string MaterialPath(const std::string& assetbundle, int variant) {
    return variant == 0 ? fmt::format("Assetbundle/Monster/{0}/FBX/Materials/{0}", assetbundle)
                        : fmt::format("Assetbundle/Monster/{0}/FBX/Materials/{0}_Color{1}", assetbundle, variant);
}
std::string TemplatePath(const std::string& assetbundle, const std::string& prefab) {
    return fmt::format("Assetbundle/Monster/{}/{}", assetbundle, prefab);
}
std::string ControllerPath(const std::string& prefab) { return "anim/monsters/" + prefab; }
// Keeps the trailing slash, because the sound names are appended to it directly.
std::string SoundFolder(const std::string& assetbundle) {
    return fmt::format("Assetbundle/Monster/{}/Sound/", assetbundle);
}

namespace {

// The stage colour variants: each tints the skin, belly and trim of every monster alike, so a
// stage's monsters share a look; eyes, metal, horn and wood keep their own colours.
constexpr vec4 kVariantTints[kColorVariants] = {
    {0.62f, 0.62f, 0.66f, 1},  // ash
    {0.92f, 0.78f, 0.52f, 1},  // sand
    {0.46f, 0.68f, 0.36f, 1},  // moss
    {0.62f, 0.8f, 0.98f, 1},   // frost
    {0.9f, 0.3f, 0.25f, 1},    // blood
    {0.62f, 0.42f, 0.85f, 1},  // dusk
    {0.3f, 0.3f, 0.34f, 1},    // coal
    {1.0f, 0.62f, 0.2f, 1},    // ember
    {0.3f, 0.72f, 0.7f, 1},    // tide
    {0.95f, 0.93f, 0.86f, 1},  // bone
};

// One row with one texel per slot. Point filtering and clamping keep neighbouring slots from
// bleeding into each other.
std::shared_ptr<engine::Texture> PaletteTexture(const Palette& p, const std::string& name) {
    auto tex = std::make_shared<engine::Texture>(kSlotCount, 1, name);
    tex->filterMode = engine::Texture::Filter::Point;
    tex->wrapMode = engine::Texture::Wrap::Clamp;
    for (int i = 0; i < kSlotCount; ++i) tex->SetPixel(i, 0, p[size_t(i)]);
    tex->Apply();
    return tex;
}

// Works on its own copy of the palette, so the base colours stay as they were for the next
// variant.
Palette Tinted(Palette p, vec4 tint) {
    for (Slot s : {kSkin, kBelly, kTrim}) {
        vec4& c = p[size_t(s)];
        // The brightness of the old colour carries over into the tint, so light and dark slots
        // stay apart. The soldier's skin has luma 0.696; under ash its red becomes 0.4 * 0.85 +
        // 0.6 * 0.62 * 1.246 = 0.80.
        const float luma = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
        c = vec4(glm::mix(vec3(c), vec3(tint) * (0.55f + luma), 0.6f), 1.0f);
        // The brightness factor goes up to 1.55, so a light colour under a strong tint can pass 1
        // before this.
        c = glm::clamp(c, vec4(0.0f), vec4(1.0f));
    }
    return p;
}

std::shared_ptr<engine::Mesh> MakeMesh(const Shape& s) {
    using K = Shape::Kind;
    switch (s.kind) {
        case K::Box: return engine::Mesh::Box(s.size);
        case K::Sphere: return engine::Mesh::Sphere(s.size.x, 10, 7);
        case K::Capsule: return engine::Mesh::Capsule(s.size.x, s.size.y, 10, 4);
        case K::Cylinder: return engine::Mesh::Cylinder(s.size.x, s.size.y, 10);
        case K::Cone: return engine::Mesh::Cone(s.size.x, s.size.y, 10);
    }
    // Reached only if `kind` holds none of the named values; it gives the function a result on
    // every path.
    return engine::Mesh::Box(s.size);
}

// A cry: a falling tone with a rough edge of noise, shaped by an attack and a decay.
std::shared_ptr<engine::AudioClip> Cry(const std::string& name, float seconds, float pitch, float fall, float growl,
                                       float noise, uint32_t seed) {
    // The noise state lives inside the closure and moves on with each call, so the same seed and
    // the same run of calls give the same sound.
    return engine::AudioClip::Synthesize(name, seconds, [=, state = seed](float t) mutable {
        // A linear congruential step; the unsigned arithmetic wraps at 2^32 by design.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones of such a generator. The 24 bits left fit a
        // float exactly and map to -1 up to just below 1.
        const float n = float(state >> 8) / float(1u << 24) * 2.0f - 1.0f;
        const float f = pitch * (1.0f - fall * t / seconds);
        const float phase = 6.2831853f * f * t;
        // The tone is bent by a sine at half its frequency: growl 0 leaves a pure sine, and larger
        // values roughen it.
        const float tone = std::sin(phase + growl * std::sin(phase * 0.5f));
        // Rises to full level in 1/60 second, which avoids a click at the start, and decays to
        // about 5 percent (e^-3) by the end.
        const float env = std::min(1.0f, t * 60.0f) * std::exp(-3.0f * t / seconds);
        // The two weights add up to 1, so for noise between 0 and 1 the sample stays within 0.8
        // either way.
        return (tone * (1.0f - noise) + n * noise) * env * 0.8f;
    });
}

void RegisterSound(const std::string& path, std::function<std::shared_ptr<engine::AudioClip>()> make) {
    // Two stages: the outer function makes the clip when the template loads, and the function it
    // returns sets up an instance. The instances hold the same clip, so the synthesis is not
    // repeated.
    kit::TemplateOnLoad(path, [make = std::move(make)] {
        std::shared_ptr<const engine::AudioClip> clip = make();
        return [clip](GameObject& root) {
            auto* src = root.AddComponent<engine::AudioSource>();
            src->clip = clip;
            // The animation event starts the cry; creating the object must not.
            src->playOnAwake = false;
            src->spatialBlend = 1.0f;
            src->minDistance = 4.0f;
        };
    });
}

}  // namespace

void RegisterMaterials(const std::string& assetbundle, const Palette& base) {
    // Runs through kColorVariants itself, as 0 is the base and 1 to 10 are the tints. Variant 1
    // takes tint 0 and variant 10 takes tint 9.
    for (int v = 0; v <= kColorVariants; ++v) {
        const Palette p = v == 0 ? base : Tinted(base, kVariantTints[v - 1]);
        const std::string path = MaterialPath(assetbundle, v);
        const std::string name = path.substr(path.rfind('/') + 1);
        // Palette and name are captured by value because the loop's variables are gone by the time
        // the material is loaded.
        engine::Resources::Register<engine::Material>(path, [p, name] {
            // White, so the palette's colours are not tinted a second time.
            auto m = std::make_shared<engine::Material>(name, vec4(1.0f));
            m->mainTexture = PaletteTexture(p, name);
            return m;
        });
    }
}

Rig::Rig(GameObject& root, float scale, std::shared_ptr<engine::Model>& shared) : root_(root), shared_(shared) {
    GameObject* model = GameObject::Create("Model", root.transform());
    model->transform()->localScale = vec3(scale);
    model_ = model->transform();
    // An empty slot means that no instance has finished its meshes yet. The slot is filled in
    // Finish, so if a body throws halfway, the slot stays empty and the next instance starts
    // afresh.
    if (!shared_) {
        building_ = std::make_shared<engine::Model>();
        building_->name = root.name;
    }
}

Transform* Rig::Find(const std::string& path) const { return model_->Find(path); }

Transform* Rig::Bone(const std::string& path, vec3 at, vec3 euler) {
    // "Hips/Spine" splits into the parent path "Hips" and the name "Spine". A path without a slash
    // hangs directly below the model.
    const size_t slash = path.rfind('/');
    Transform* parent = slash == std::string::npos ? model_ : Find(path.substr(0, slash));
    if (!parent) throw engine::ContentError(root_.name, "bone \"" + path + "\" has no parent bone");
    GameObject* b = GameObject::Create(path.substr(slash == std::string::npos ? 0 : slash + 1), parent);
    b->transform()->localPosition = at;
    b->transform()->SetLocalEulerAngles(euler);
    return b->transform();
}

Rig& Rig::Part(const std::string& bone, Shape shape, Slot slot, vec3 at, vec3 euler, vec3 stretch) {
    // Later instances skip the meshes altogether. A part that differs from one instance to the
    // next can therefore not be made here.
    if (!building_) return *this;
    auto mesh = MakeMesh(shape);
    // The middle of the slot's texel: kMetal is slot 4, so u = 4.5 / 8 = 0.5625. Giving the whole
    // mesh this one point colours it evenly.
    const glm::vec2 uv((float(slot) + 0.5f) / float(kSlotCount), 0.5f);
    for (auto& v : mesh->vertices) v.uv = uv;
    ++mesh->version;
    // Read from right to left: stretched along the shape's own axes, then turned, then moved. In
    // this order the stretch does not shift `at`, and turning does not skew the shape.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(engine::Quaternion::Euler(euler)) *
                  glm::scale(glm::mat4(1.0f), stretch);
    building_->Add(std::move(mesh), bone, m, 0);
    return *this;
}

// Describes the right side and derives the left by mirroring across x. This works because the
// primitives are symmetric themselves, so flipping position, yaw and roll is enough.
Rig& Rig::Pair(const std::string& boneL, const std::string& boneR, Shape shape, Slot slot, vec3 at, vec3 euler,
               vec3 stretch) {
    Part(boneR, shape, slot, at, euler, stretch);
    return Part(boneL, shape, slot, {-at.x, at.y, at.z}, {euler.x, -euler.y, -euler.z}, stretch);
}

// Colliders are made for every instance, unlike the meshes. An empty bone name puts the box on the
// model itself.
Rig& Rig::HitBox(const std::string& bone, game::DamageObject::Part part, vec3 center, vec3 size, float damageWeight) {
    Transform* parent = bone.empty() ? model_ : Find(bone);
    if (!parent) throw engine::ContentError(root_.name, "hit box on missing bone \"" + bone + "\"");
    // Indexed by the enum's number, so the order must follow DamageObject::Part. The counter keeps
    // the names apart: a humanoid gets HitHead0, HitBody1, HitBody2, HitLeg3 and so on.
    static constexpr const char* kNames[] = {"Head", "Body", "Leg", "Vehicle"};
    GameObject* go = GameObject::Create(fmt::format("Hit{}{}", kNames[int(part)], hitBoxes_++), parent);
    go->layer = engine::LayerMask::NameToLayer("Enemy");
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->center = center;
    box->size = size;
    auto* marker = go->AddComponent<game::DamageObject>();
    marker->part = part;
    marker->damageWeight = damageWeight;
    return *this;
}

// The plain name matters more than the bone here, as detail::Finish looks marks up by name.
Transform* Rig::Node(const std::string& bone, const char* name, vec3 at) {
    Transform* parent = bone.empty() ? model_ : Find(bone);
    if (!parent) throw engine::ContentError(root_.name, fmt::format("{} on missing bone \"{}\"", name, bone));
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    return go->transform();
}

engine::SkinnedMeshRenderer* Rig::Finish(std::shared_ptr<engine::Material> material) {
    // Publishes the meshes to the template's slot. The move leaves building_ null, so a Part call
    // after this adds nothing; add the parts first.
    if (building_) shared_ = std::move(building_);
    auto* r = root_.AddComponent<engine::SkinnedMeshRenderer>();
    r->SetModel(shared_, model_);
    r->SetSharedMaterial(std::move(material));
    return r;
}

// Takes the first matching row whose scale is above zero; a row with zero or less is passed over.
// With no such row, no table or a broken one, the result is 1.
float TableScale(const std::string& prefab) {
    try {
        if (auto* table = game::DataTable::GetTable<game::DataTableMonster>())
            for (const auto& row : table->GetRows<game::DataTableMonster::Row>())
                if (row.prefab() == prefab && row.scale() > 0) return row.scale();
    } catch (const engine::ContentError& e) {
        // A broken table is named by the table check; the body keeps its plain size.
        engine::log::Error("{}", e.what());
    }
    return 1.0f;
}

namespace detail {

// The three sound names must match kSoundEvents, through which the clips play them.
void RegisterCommon(const std::string& assetbundle, const Palette& palette, const Voice& voice) {
    RegisterMaterials(assetbundle, palette);
    const std::string folder = SoundFolder(assetbundle);
    const Voice v = voice;
    // For the soldier (pitch 260, growl 0.4) this gives a 364 Hz tone with noise 0.25 + 0.16 =
    // 0.41.
    RegisterSound(folder + "Attack", [v, assetbundle] {
        return Cry(assetbundle + "_Attack", 0.35f, v.pitch * 1.4f, 0.3f, 2.0f * v.growl, 0.25f + 0.4f * v.growl, v.seed);
    });
    RegisterSound(folder + "Hit", [v, assetbundle] {
        return Cry(assetbundle + "_Hit", 0.2f, v.pitch * 1.8f, 0.5f, v.growl, 0.5f, v.seed + 1u);
    });
    // Keeps the plain pitch and takes its length from the voice, while attack and hit have fixed
    // short lengths. The seed is moved on so that its noise differs from the other two.
    RegisterSound(folder + "Die", [v, assetbundle] {
        return Cry(assetbundle + "_Die", v.length, v.pitch, 0.6f, 3.0f * v.growl, 0.2f + 0.3f * v.growl, v.seed + 2u);
    });
}

void RegisterTemplate(const std::string& path, const std::string& prefab, float size,
                      std::function<void(GameObject&, Rig&, float scale)> build) {
    kit::TemplateOnLoad(path, [build = std::move(build), prefab, size] {
        // Read once when the template loads, so the instances share one size.
        const float scale = size * TableScale(prefab);
        // The meshes of the body, made by the first instance and shared by the rest.
        auto model = std::make_shared<std::shared_ptr<engine::Model>>();
        // `model` points to a slot that holds the model. Copies of this function still reach the
        // same slot, which lets the first instance fill it for the others.
        return [build, scale, model](GameObject& root) {
            Rig rig(root, scale, *model);
            build(root, rig, scale);
        };
    });
}

// The last step of an instance, after the monster component and the finished rig. Tuning is copied
// first, then the marks, then the components that depend on them.
void Finish(GameObject& root, game::Monster& m, const std::string& assetbundle, const std::string& prefab,
            const Tuning& tuning, engine::SkinnedMeshRenderer* renderer, float scale) {
    root.layer = engine::LayerMask::NameToLayer("Enemy");
    m.attackType = tuning.attackType;
    m.attackDelay = tuning.attackDelay;
    m.useShield = tuning.useShield;
    m.weight = tuning.weight;
    m.meshRenderer = renderer;
    // Bones and marks are found by name anywhere in the body, as the renderer finds its bones.
    auto node = [&](const char* name) {
        Transform* t = renderer->FindBone(name);
        // A body without one of the marks stops here with its template's path, rather than leaving
        // the monster with a null node.
        if (!t) throw engine::ContentError(TemplatePath(assetbundle, prefab), fmt::format("the body has no {}", name));
        return t;
    };
    m.fireNode = node("fireNode");
    m.bodyNode = node("bodyNode");
    m.headNode = node("headNode");
    if (tuning.projectile)
        m.attackPrefab =
            engine::Resources::Load<engine::Prefab>(std::string("Effects/ThrowWeapon/") + tuning.projectile);

    // The mover: a capsule inside the body and below the head, so gunfire meets the part
    // colliders first (the head mark stands above the head).
    auto* cc = root.AddComponent<engine::CharacterController>();
    // Height of the head mark in the root's space, at least 0.8 so that a low body still gets a
    // usable mover. The soldier's 2.048 gives a capsule 1.536 high.
    const float top = std::max(0.8f, root.transform()->InverseTransformPoint(m.headNode->position()).y);
    cc->height = top * 0.75f;
    // Half the height is the limit, since a capsule's two round ends need that much room.
    cc->radius = std::min(0.3f * scale, cc->height * 0.5f);
    // Half the height up, so the capsule's foot rests at the root's origin.
    cc->center = {0.0f, cc->height * 0.5f, 0.0f};
    cc->stepOffset = 0.3f;

    auto* animator = root.AddComponent<engine::Animator>();
    try {
        animator->SetController(engine::Resources::Load<engine::RuntimeAnimatorController>(ControllerPath(prefab)));
        // Covers a load that brings no controller without throwing; a broken file ends in the
        // catch below. In both cases the monster is still made.
        if (!animator->HasController())
            engine::log::Error("{}: no animator controller \"{}\"", TemplatePath(assetbundle, prefab),
                               ControllerPath(prefab));
    } catch (const engine::ContentError& e) {
        // Play goes on with a body that does not animate; the content check names the file.
        engine::log::Error("{}", e.what());
    }
    root.AddComponent<game::DamageFlash>();

    auto* sound = root.AddComponent<game::AnimatorEventPlaySound>();
    sound->basePath = game::AnimatorEventPlaySound::eBasePath::Resources;
    // The folder RegisterCommon used, so an event named "Attack" finds the sound registered there.
    sound->resourcePath = SoundFolder(assetbundle);
    sound->eventList = kSoundEvents;

    auto* effect = root.AddComponent<game::AnimatorEventPlayEffect>();
    effect->basePath = game::AnimatorEventPlayEffect::eBasePath::Resources;
    effect->resourcePath = kEffectFolder;
    effect->eventList = kEffectEvents;

    // Index 0: the attack warning; index 1: the projectile held before a throw.
    auto* display = root.AddComponent<game::AnimatorEventDisplayObject>();
    // Both slots exist for every monster, so the clips can use fixed indices. A monster without a
    // warning or a held projectile leaves that slot empty.
    display->objectList.resize(2);
    if (Transform* warning = renderer->FindBone("AttackIndicator")) {
        m.attackIndicator = warning->gameObject();
        display->objectList[0] = m.attackIndicator;
    }
    if (Transform* held = renderer->FindBone("Held")) display->objectList[1] = held->gameObject();
}

}  // namespace detail

}  // namespace content::monsters
