/*
 * Models a wolf and a bird from simple shapes hung on named bones, and registers both with their
 * sizes, colours and attack settings. RegisterBeasts passes each builder on as a function; when
 * called, the builder fills the Rig it is given and ends with Finish, which yields the skinned
 * renderer. A bone is declared before its children and before the parts, hit boxes and nodes that
 * use it. These refer to it by its full slash-separated path, so renaming a bone means changing
 * every path that contains it.
 */
#include "content/monsters/Beasts.h"

#include <string>

#include "content/monsters/MonsterRig.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"

namespace content::monsters {

namespace {

using glm::vec3;
using Part = game::DamageObject::Part;

constexpr float kWolfSize = 1.35f;
constexpr float kBirdSize = 1.45f;

// The builders pass the same name that RegisterMonster gets as its first argument.
std::shared_ptr<engine::Material> BaseMaterial(const char* assetbundle) {
    return engine::Resources::Load<engine::Material>(MaterialPath(assetbundle, 0));
}

// A long body on four two-part legs, a maned neck, a head with a snout, ears and a jaw, a tail.
engine::SkinnedMeshRenderer* BuildWolf(engine::GameObject&, Rig& rig) {
    // Bone positions are relative to the parent bone: the neck sits at 0.64 + 0.08 = 0.72 above
    // the ground and the head at 0.92. Moving Body therefore moves the whole animal.
    rig.Bone("Body", {0, 0.64f, 0});
    rig.Bone("Body/Neck", {0, 0.08f, 0.32f});
    rig.Bone("Body/Neck/Head", {0, 0.2f, 0.14f});
    rig.Bone("Body/Neck/Head/Jaw", {0, -0.07f, 0.1f});
    // The bone itself is tilted by 30 degrees, so the tail capsule, placed along the bone's own z
    // axis, slopes with it.
    rig.Bone("Body/Tail", {0, 0.08f, -0.42f}, {-30, 0, 0});
    // Capsules are upright until turned, hence the 90 degrees about x that lays the trunk along z.
    // The shapes overlap on purpose of the joints: chest, mane and neck run into one another, so
    // no gap opens between them.
    rig.Part("Body", Shape::Capsule(0.17f, 0.85f), kSkin, {0, 0, -0.02f}, {90, 0, 0})
        .Part("Body", Shape::Ball(0.21f), kSkin, {0, 0.02f, 0.2f}, {}, {1.0f, 1.1f, 1.2f})
        .Part("Body", Shape::Capsule(0.12f, 0.6f), kBelly, {0, -0.08f, 0.02f}, {90, 0, 0})
        .Part("Body", Shape::Ball(0.2f), kDark, {0, 0.1f, 0.26f}, {}, {1.0f, 0.9f, 1.0f})
        .Part("Body", Shape::Box({0.06f, 0.08f, 0.5f}), kDark, {0, 0.16f, -0.05f})
        .Part("Body/Neck", Shape::Capsule(0.1f, 0.32f), kSkin, {0, 0.09f, 0.06f}, {40, 0, 0})
        .Part("Body/Neck/Head", Shape::Box({0.21f, 0.17f, 0.24f}), kSkin, {0, 0, 0.02f})
        .Part("Body/Neck/Head", Shape::Box({0.12f, 0.09f, 0.22f}), kSkin, {0, -0.03f, 0.2f})
        .Part("Body/Neck/Head", Shape::Ball(0.035f), kDark, {0, 0.0f, 0.31f})
        .Pair("Body/Neck/Head", "Body/Neck/Head", Shape::Cone(0.045f, 0.14f), kDark, {0.065f, 0.14f, -0.03f},
              {-10, 0, -12})
        .Pair("Body/Neck/Head", "Body/Neck/Head", Shape::Ball(0.024f), kEye, {0.07f, 0.04f, 0.13f})
        .Part("Body/Neck/Head/Jaw", Shape::Box({0.1f, 0.04f, 0.19f}), kBelly, {0, -0.01f, 0.1f})
        .Pair("Body/Neck/Head/Jaw", "Body/Neck/Head/Jaw", Shape::Cone(0.012f, 0.05f), kHorn, {0.035f, 0.03f, 0.17f})
        .Part("Body/Tail", Shape::Capsule(0.055f, 0.45f), kDark, {0, 0, -0.2f}, {-90, 0, 0});
    // Both arrays share one order, front before back and left before right. Left is negative x and
    // front is positive z.
    const char* legs[4] = {"FL", "FR", "BL", "BR"};
    const vec3 at[4] = {{-0.12f, -0.04f, 0.27f}, {0.12f, -0.04f, 0.27f}, {-0.12f, -0.02f, -0.3f}, {0.12f, -0.02f, -0.3f}};
    for (int i = 0; i < 4; ++i) {
        // For i = 0 this gives "Body/LegFL" and "Body/LegFL/ShinFL". Repeating the suffix in the
        // shin's name keeps the last segments distinct among the four legs.
        const std::string leg = std::string("Body/Leg") + legs[i];
        const std::string shin = leg + "/Shin" + legs[i];
        rig.Bone(leg, at[i]);
        // The front paw's centre ends up at 0.64 - 0.04 - 0.3 - 0.29 = 0.01, about ground level. A
        // change to any of these lengths has to be made up in another, or the wolf floats or
        // sinks.
        rig.Bone(shin, {0, -0.3f, 0});
        rig.Part(leg, Shape::Capsule(0.065f, 0.36f), kSkin, {0, -0.14f, 0})
            .Part(shin, Shape::Capsule(0.045f, 0.32f), kDark, {0, -0.13f, 0})
            .Part(shin, Shape::Box({0.09f, 0.05f, 0.14f}), kDark, {0, -0.29f, 0.03f});
    }
    // A single Leg box on Body covers all four legs and does not follow their bones. It spans
    // -0.61 to -0.19 below the Body bone, just under the trunk's box, which ends at -0.18. The
    // tail has no box of its own.
    rig.HitBox("Body/Neck/Head", Part::Head, {0, 0, 0.08f}, {0.24f, 0.22f, 0.4f})
        .HitBox("Body/Neck", Part::Body, {0, 0.08f, 0.05f}, {0.22f, 0.3f, 0.25f})
        .HitBox("Body", Part::Body, {0, 0.02f, 0}, {0.38f, 0.4f, 0.95f})
        .HitBox("Body", Part::Leg, {0, -0.4f, 0}, {0.34f, 0.42f, 0.85f});
    // The snout box ends at 0.2 + 0.11 = 0.31, so this node lies just in front of it, at the same
    // height.
    rig.Node("Body/Neck/Head", "fireNode", {0, -0.03f, 0.32f});
    rig.Node("Body", "bodyNode", {0, 0, 0});
    rig.Node("Body/Neck/Head", "headNode", {0, 0.3f, 0});
    return rig.Finish(BaseMaterial("Wolf"));
}

// A big flightless bird: a round body, wings of two parts, long legs, a neck, a crested head
// with a hooked beak, a tail fan.
engine::SkinnedMeshRenderer* BuildBird(engine::GameObject&, Rig& rig) {
    // The body height follows from the legs: 0.8 - 0.18 - 0.22 - 0.385 puts the foot's centre at
    // 0.015, and half its thickness of 0.03 brings the sole to exactly 0.
    rig.Bone("Body", {0, 0.8f, 0});
    rig.Bone("Body/Neck", {0, 0.12f, 0.22f});
    rig.Bone("Body/Neck/Head", {0, 0.32f, 0.05f});
    rig.Bone("Body/WingL", {-0.22f, 0.06f, 0});
    rig.Bone("Body/WingR", {0.22f, 0.06f, 0});
    rig.Bone("Body/WingL/WingTipL", {-0.3f, 0, 0});
    rig.Bone("Body/WingR/WingTipR", {0.3f, 0, 0});
    rig.Bone("Body/Tail", {0, 0.05f, -0.3f});
    rig.Bone("Body/LegL", {-0.1f, -0.18f, 0});
    rig.Bone("Body/LegR", {0.1f, -0.18f, 0});
    rig.Bone("Body/LegL/ShinL", {0, -0.22f, 0});
    rig.Bone("Body/LegR/ShinR", {0, -0.22f, 0});
    // The inner wing box is 0.32 wide and centred 0.15 out from its bone, so it reaches 0.31,
    // slightly past the tip bone at 0.3. That overlap hides the joint when the tip bends.
    rig.Part("Body", Shape::Ball(0.28f), kSkin, {}, {}, {0.9f, 0.85f, 1.25f})
        .Part("Body", Shape::Ball(0.22f), kBelly, {0, -0.06f, 0.09f}, {}, {0.9f, 0.9f, 1.0f})
        .Part("Body/Neck", Shape::Capsule(0.075f, 0.38f), kSkin, {0, 0.15f, 0.03f}, {15, 0, 0})
        .Part("Body/Neck/Head", Shape::Ball(0.12f), kSkin)
        .Part("Body/Neck/Head", Shape::Cone(0.055f, 0.24f), kHorn, {0, -0.02f, 0.16f}, {95, 0, 0})
        .Part("Body/Neck/Head", Shape::Box({0.025f, 0.14f, 0.16f}), kTrim, {0, 0.13f, -0.03f}, {-20, 0, 0})
        .Pair("Body/Neck/Head", "Body/Neck/Head", Shape::Ball(0.028f), kEye, {0.075f, 0.035f, 0.06f})
        .Pair("Body/WingL", "Body/WingR", Shape::Box({0.32f, 0.04f, 0.3f}), kDark, {0.15f, 0, -0.04f})
        .Pair("Body/WingL/WingTipL", "Body/WingR/WingTipR", Shape::Box({0.3f, 0.03f, 0.24f}), kTrim, {0.14f, 0, -0.08f},
              {0, 10, 0})
        .Part("Body/Tail", Shape::Box({0.28f, 0.03f, 0.32f}), kDark, {0, 0.04f, -0.14f}, {-25, 0, 0})
        .Part("Body/Tail", Shape::Box({0.16f, 0.03f, 0.3f}), kTrim, {0, 0.1f, -0.12f}, {-40, 0, 0})
        .Pair("Body/LegL", "Body/LegR", Shape::Capsule(0.065f, 0.28f), kSkin, {0, -0.1f, 0})
        .Pair("Body/LegL/ShinL", "Body/LegR/ShinR", Shape::Capsule(0.032f, 0.42f), kHorn, {0, -0.19f, 0})
        .Pair("Body/LegL/ShinL", "Body/LegR/ShinR", Shape::Box({0.12f, 0.03f, 0.18f}), kHorn, {0, -0.385f, 0.05f});
    // The trunk's box ends 0.24 below the Body bone, exactly where the Leg box begins (-0.46 +
    // 0.22). Wings and tail have no boxes of their own.
    rig.HitBox("Body/Neck/Head", Part::Head, {0, 0, 0.05f}, {0.24f, 0.24f, 0.36f})
        .HitBox("Body/Neck", Part::Body, {0, 0.15f, 0.03f}, {0.16f, 0.36f, 0.16f})
        .HitBox("Body", Part::Body, {0, 0, 0}, {0.52f, 0.48f, 0.7f})
        .HitBox("Body", Part::Leg, {0, -0.46f, 0.02f}, {0.36f, 0.44f, 0.3f});
    rig.Node("Body/Neck/Head", "fireNode", {0, -0.02f, 0.28f});
    rig.Node("Body", "bodyNode", {0, 0, 0});
    rig.Node("Body/Neck/Head", "headNode", {0, 0.3f, 0});
    return rig.Finish(BaseMaterial("Bird"));
}

}  // namespace

// Palette colours go by position. Judging by the parts above, the first is the skin, the fourth
// the eyes, the sixth the beak and teeth, and the eighth the pale wing tips. Entries these models
// do not draw with must still be filled in, or the later colours would shift.
void RegisterBeasts() {
    // Grey fur with a dark mane and yellow eyes.
    const Palette wolf = {glm::vec4{0.46f, 0.45f, 0.44f, 1}, {0.78f, 0.74f, 0.68f, 1}, {0.2f, 0.19f, 0.2f, 1},
                          {1.0f, 0.85f, 0.15f, 1},           {0.5f, 0.5f, 0.52f, 1},   {0.95f, 0.93f, 0.85f, 1},
                          {0.45f, 0.3f, 0.18f, 1},           {0.35f, 0.34f, 0.34f, 1}};
    // Rust-red plumage, dark wings with pale tips, a yellow beak and legs.
    const Palette bird = {glm::vec4{0.72f, 0.3f, 0.18f, 1}, {0.95f, 0.8f, 0.55f, 1}, {0.25f, 0.18f, 0.2f, 1},
                          {0.15f, 0.9f, 0.95f, 1},          {0.5f, 0.5f, 0.52f, 1},  {0.95f, 0.75f, 0.2f, 1},
                          {0.45f, 0.3f, 0.18f, 1},          {0.9f, 0.88f, 0.8f, 1}};
    RegisterMonster<game::Monster>("Wolf", "Mon_Wolf", kWolfSize, wolf, {330, 0.9f, 0.9f, 201u},
                                   {game::Monster::AttackType::Close, 1.0f, false, 3.5f, nullptr}, BuildWolf);
    RegisterMonster<game::Monster>("Bird", "Mon_Bird", kBirdSize, bird, {900, 0.3f, 0.7f, 211u},
                                   {game::Monster::AttackType::Close, 1.4f, false, 4.0f, nullptr}, BuildBird);
}

}  // namespace content::monsters
