#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "game/common/DamageObject.h"
#include "game/units/Monster.h"

namespace engine {
class Material;
class Mesh;
class SkinnedMeshRenderer;
struct Model;
}  // namespace engine

namespace content::monsters {

// Every part of a monster takes its colour from one texel of the monster's palette texture, so
// a colour variant is another palette and the hit flash (a white texture) whitens the whole body.
enum Slot { kSkin, kBelly, kDark, kEye, kMetal, kHorn, kWood, kTrim, kSlotCount };
using Palette = std::array<glm::vec4, kSlotCount>;

// "Assetbundle/Monster/{0}/FBX/Materials/{0}" for variant 0, "..._Color{k}" for variant k (1..10).
std::string MaterialPath(const std::string& assetbundle, int variant);
constexpr int kColorVariants = 10;
// Registers the base material and the ten stage colour variants of a monster.
void RegisterMaterials(const std::string& assetbundle, const Palette& base);

// The primitive a body part is cut from; made into a mesh once per template.
struct Shape {
    enum class Kind { Box, Sphere, Capsule, Cylinder, Cone } kind;
    glm::vec3 size;  // box: extents; sphere: radius in x; capsule/cylinder/cone: radius x, height y
    static Shape Box(glm::vec3 s) { return {Kind::Box, s}; }
    static Shape Ball(float r) { return {Kind::Sphere, {r, r, r}}; }
    static Shape Capsule(float r, float h) { return {Kind::Capsule, {r, h, 0}}; }
    static Shape Cylinder(float r, float h) { return {Kind::Cylinder, {r, h, 0}}; }
    static Shape Cone(float r, float h) { return {Kind::Cone, {r, h, 0}}; }
};

// A monster's body: bones under a scaled "Model" node of the root, rigid parts riding on them
// (one skinned renderer on the root), hit colliders with their part markers, and the nodes the
// monster aims and shows its bars at. The parts' meshes are made by the first instance only:
// every later one shares its model.
class Rig {
public:
    Rig(engine::GameObject& root, float scale, std::shared_ptr<engine::Model>& shared);

    // A bone at `path` below the model ("Hips/Spine"), its parent made before it.
    engine::Transform* Bone(const std::string& path, glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f));
    engine::Transform* Find(const std::string& path) const;
    // A part on `bone`, placed and turned in the bone's space and stretched by `stretch`.
    Rig& Part(const std::string& bone, Shape shape, Slot slot, glm::vec3 at = glm::vec3(0.0f),
              glm::vec3 euler = glm::vec3(0.0f), glm::vec3 stretch = glm::vec3(1.0f));
    // Mirrored left and right parts: `at.x` and the yaw and roll flip for the "L" bone.
    Rig& Pair(const std::string& boneL, const std::string& boneR, Shape shape, Slot slot, glm::vec3 at,
              glm::vec3 euler = glm::vec3(0.0f), glm::vec3 stretch = glm::vec3(1.0f));
    // A solid hit box on the "Enemy" layer with its part marker, on a child of `bone`.
    Rig& HitBox(const std::string& bone, game::DamageObject::Part part, glm::vec3 center, glm::vec3 size,
                float damageWeight = 1.0f);
    // An empty marker object under `bone` ("fireNode", "bodyNode", "headNode").
    engine::Transform* Node(const std::string& bone, const char* name, glm::vec3 at);

    // Puts the renderer on the root with the monster's base material; the model is shared.
    engine::SkinnedMeshRenderer* Finish(std::shared_ptr<engine::Material> material);

    engine::Transform* model() const { return model_; }

private:
    engine::GameObject& root_;
    engine::Transform* model_;
    std::shared_ptr<engine::Model>& shared_;
    std::shared_ptr<engine::Model> building_;  // set while the first instance makes the meshes
    int hitBoxes_ = 0;
};

// What a monster template sets on its monster, besides its body.
struct Tuning {
    game::Monster::AttackType attackType = game::Monster::AttackType::Close;
    float attackDelay = 2.0f;
    bool useShield = false;
    float weight = 3.0f;
    const char* projectile = nullptr;  // template under "Effects/ThrowWeapon/" for throwers
};

// The template path "Assetbundle/Monster/<assetbundle>/<prefab>" and the controller path
// "anim/monsters/<prefab>" (content/anim/monsters/<prefab>.json).
std::string TemplatePath(const std::string& assetbundle, const std::string& prefab);
std::string ControllerPath(const std::string& prefab);
// The sounds the clips play by name ("PlaySound"), below "Assetbundle/Monster/<assetbundle>/Sound/".
inline const std::vector<std::string> kSoundEvents = {"Attack", "Hit", "Die"};
std::string SoundFolder(const std::string& assetbundle);
// The effects the clips play by name ("PlayEffect"), below "Effects/Monster/".
inline const std::vector<std::string> kEffectEvents = {"SpawnDust"};
constexpr const char* kEffectFolder = "Effects/Monster/";

// A monster's voice: its three sounds are synthesised from it when first loaded.
struct Voice {
    float pitch;   // Hz of the cry
    float growl;   // 0 clean .. 1 rough
    float length;  // seconds of the death cry
    unsigned seed;
};

// Registers one monster kind: its template (built by `body`, which makes the rig and returns
// it finished), its materials and its sounds; M is the monster component the body carries.
// The body is `size` times the `scale` of the monster table's row for `prefab`.
using BodyBuilder = std::function<engine::SkinnedMeshRenderer*(engine::GameObject& root, Rig& rig)>;
template <class M>
void RegisterMonster(const std::string& assetbundle, const std::string& prefab, float size, const Palette& palette,
                     const Voice& voice, Tuning tuning, const BodyBuilder& body);

// The row's `scale` for a template, 1 when the table has no row for it.
float TableScale(const std::string& prefab);

// The parts of RegisterMonster that do not depend on the monster class.
namespace detail {
void RegisterCommon(const std::string& assetbundle, const Palette& palette, const Voice& voice);
void Finish(engine::GameObject& root, game::Monster& m, const std::string& assetbundle, const std::string& prefab,
            const Tuning& tuning, engine::SkinnedMeshRenderer* renderer, float scale);
void RegisterTemplate(const std::string& path, const std::string& prefab, float size,
                      std::function<void(engine::GameObject&, Rig&, float scale)> build);
}  // namespace detail

template <class M>
void RegisterMonster(const std::string& assetbundle, const std::string& prefab, float size, const Palette& palette,
                     const Voice& voice, Tuning tuning, const BodyBuilder& body) {
    detail::RegisterCommon(assetbundle, palette, voice);
    detail::RegisterTemplate(TemplatePath(assetbundle, prefab), prefab, size,
                             [assetbundle, prefab, tuning, body](engine::GameObject& root, Rig& rig, float scale) {
                                 M* m = root.AddComponent<M>();
                                 engine::SkinnedMeshRenderer* r = body(root, rig);
                                 detail::Finish(root, *m, assetbundle, prefab, tuning, r, scale);
                             });
}

}  // namespace content::monsters
