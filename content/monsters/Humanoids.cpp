/*
 * Builds five two-legged monster bodies out of primitive shapes and registers them with their
 * palettes, voices and tuning. A builder picks proportions, lays out the skeleton and plain limbs
 * from them, adds the kind's own gear, then hit boxes and named marks, and hands the rig over with
 * its base material. The skeleton has to come first, because hit boxes, held objects and marks
 * look their bones up by path. Registration just stores the builders; one runs later, when an
 * instance of its template is made.
 */
#include "content/monsters/Humanoids.h"

#include <functional>
#include <string>

#include "content/kit/Objects.h"
#include "content/monsters/MonsterRig.h"
#include "content/monsters/ThrowWeapons.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content::monsters {

namespace {

using engine::GameObject;
using glm::vec3;
using Part = game::DamageObject::Part;

// Bone paths below the model; the clips key the same names for every humanoid.
constexpr const char* kHips = "Hips";
// A path spells out the whole chain of parents. Rig::Bone cuts it at the last slash to find the
// parent, so moving a bone in the hierarchy means changing the paths below it as well.
constexpr const char* kSpine = "Hips/Spine";
constexpr const char* kChest = "Hips/Spine/Chest";
constexpr const char* kNeck = "Hips/Spine/Chest/Neck";
constexpr const char* kHead = "Hips/Spine/Chest/Neck/Head";
// The side letter ends every name on the way down: Hand('L') gives
// "Hips/Spine/Chest/ArmL/ForeArmL/HandL".
std::string Arm(char s) { return std::string(kChest) + "/Arm" + s; }
std::string Fore(char s) { return Arm(s) + "/ForeArm" + s; }
std::string Hand(char s) { return Fore(s) + "/Hand" + s; }
std::string Leg(char s) { return std::string(kHips) + "/Leg" + s; }
std::string Knee(char s) { return Leg(s) + "/Knee" + s; }
std::string Foot(char s) { return Knee(s) + "/Foot" + s; }

// The guard the clips hold the shield arm in; the template starts in it too.
constexpr vec3 kGuardArm{-35, 20, 0};
// Together with the arm's -35 this makes the 110 degrees that the shield constants below are
// worked out from. Change either angle and kShieldEuler and kShieldOut must be worked out again.
constexpr vec3 kGuardFore{-75, 0, 0};
// Seen from the guarding forearm, the way the body faces (the forearm is turned 110 degrees
// about x): a shield on it faces along this.
constexpr vec3 kShieldEuler{20, 0, 0};
// The body's forward axis (0, 0, 1) turned back by 110 degrees about x: (0, -sin 110, cos 110) =
// (0, -0.94, -0.342). It has unit length, so multiplying it by a distance moves a part that far
// out from the arm. The arm's 20 degree yaw is not counted in.
const vec3 kShieldOut{0, -0.94f, -0.342f};

// Proportions before the rig's scale is applied; the defaults are the soldier's. Bones, limb
// meshes and hit boxes are sized from the same values, so a changed length moves them together.
struct Build {
    // Keep this close to thigh + shin + 0.04, the drop from the hips to the foot bone, or the feet
    // float or sink. The defaults leave 0.95 - 0.04 - 0.45 - 0.45 = 0.01 above the ground.
    float hip = 0.95f;  // hip height
    float thigh = 0.45f, shin = 0.45f;
    float spine = 0.22f, chest = 0.36f;
    float shoulder = 0.24f;  // half the shoulder width
    float arm = 0.3f, fore = 0.28f;
    float limb = 0.065f;  // limb radius
    float torso = 1.0f;   // girth of the torso
};

// Bones and the plain body: legs, hips, torso, arms, neck. The head and the gear are the kind's own.
void Body(Rig& rig, const Build& b, Slot skin, Slot legs, Slot torso) {
    // Parents are made before their children, since Rig::Bone throws when the parent is not there
    // yet. With the default build the offsets add up to a head bone at 0.95 + 0.08 + 0.22 + 0.36 +
    // 0.1 = 1.71.
    rig.Bone(kHips, {0, b.hip, 0});
    rig.Bone(kSpine, {0, 0.08f, 0});
    rig.Bone(kChest, {0, b.spine, 0});
    rig.Bone(kNeck, {0, b.chest, 0});
    rig.Bone(kHead, {0, 0.1f, 0});
    for (char s : {'L', 'R'}) {
        // Left lies at negative x. Rig::Pair mirrors by the same convention, so the two must
        // agree.
        const float x = s == 'L' ? -1.0f : 1.0f;
        rig.Bone(Arm(s), {b.shoulder * x, b.chest * 0.85f, 0}, s == 'L' ? kGuardArm : vec3(-10, 0, 8));
        rig.Bone(Fore(s), {0, -b.arm, 0}, s == 'L' ? kGuardFore : vec3(0));
        rig.Bone(Hand(s), {0, -b.fore, 0});
        rig.Bone(Leg(s), {0.13f * x * b.torso, -0.04f, 0});
        rig.Bone(Knee(s), {0, -b.thigh, 0});
        rig.Bone(Foot(s), {0, -b.shin, 0});
    }
    // Girth widens the torso, hips and feet but not the limbs, which go by b.limb. The limb
    // capsules are given a little more than the bone's length, so that they overlap at the joints
    // and leave no gap when a joint bends.
    const float t = b.torso;
    rig.Part(kHips, Shape::Box({0.36f * t, 0.2f, 0.24f * t}), legs, {0, 0, 0})
        .Part(kSpine, Shape::Box({0.32f * t, b.spine + 0.08f, 0.22f * t}), torso, {0, b.spine * 0.5f, 0})
        .Part(kChest, Shape::Box({b.shoulder * 1.9f, b.chest, 0.27f * t}), torso, {0, b.chest * 0.5f, 0})
        .Part(kNeck, Shape::Capsule(0.06f * t, 0.16f), skin, {0, 0.02f, 0})
        .Pair(Arm('L'), Arm('R'), Shape::Capsule(b.limb, b.arm + 0.06f), skin, {0, -b.arm * 0.5f, 0})
        .Pair(Fore('L'), Fore('R'), Shape::Capsule(b.limb * 0.9f, b.fore + 0.04f), skin, {0, -b.fore * 0.5f, 0})
        .Pair(Hand('L'), Hand('R'), Shape::Ball(b.limb * 1.1f), skin, {0, -0.04f, 0})
        .Pair(Leg('L'), Leg('R'), Shape::Capsule(b.limb * 1.25f, b.thigh + 0.06f), legs, {0, -b.thigh * 0.5f, 0})
        .Pair(Knee('L'), Knee('R'), Shape::Capsule(b.limb * 1.05f, b.shin + 0.04f), legs, {0, -b.shin * 0.5f, 0})
        .Pair(Foot('L'), Foot('R'), Shape::Box({0.12f * t, 0.07f, 0.24f * t}), kDark, {0, -0.01f, 0.05f});
}

// Hit colliders: head, chest and belly, and the legs.
void HitBoxes(Rig& rig, const Build& b, float head) {
    // `head` is roughly the radius of the kind's head, as the head itself is not part of Build.
    // For the soldier's 0.13 the box is 0.273 wide and centred 0.104 above the head bone.
    rig.HitBox(kHead, Part::Head, {0, head * 0.8f, 0.02f}, vec3(head * 2.1f))
        .HitBox(kChest, Part::Body, {0, b.chest * 0.5f, 0}, {b.shoulder * 2.2f, b.chest + 0.04f, 0.34f * b.torso})
        .HitBox(kSpine, Part::Body, {0, b.spine * 0.4f, 0}, {0.38f * b.torso, b.spine + 0.2f, 0.3f * b.torso});
    // Thigh and shin get a box each, so the colliders follow a bent knee.
    for (char s : {'L', 'R'}) {
        rig.HitBox(Leg(s), Part::Leg, {0, -b.thigh * 0.5f, 0}, {0.2f * b.torso, b.thigh + 0.1f, 0.2f * b.torso})
            .HitBox(Knee(s), Part::Leg, {0, -b.shin * 0.5f, 0.02f}, {0.17f * b.torso, b.shin + 0.06f, 0.22f * b.torso});
    }
    // detail::Finish throws for a body without these two marks, so every builder has to come
    // through here before its template is finished.
    rig.Node(kChest, "bodyNode", {0, b.chest * 0.3f, 0});
    // This mark also sets the height of the character controller. For the soldier it stands at
    // 1.71 + 0.338 = 2.048, and three quarters of that, 1.536, keeps the mover's capsule below the
    // head box.
    rig.Node(kHead, "headNode", {0, head * 2.6f, 0});
}

// A shield strapped on the guarding forearm, facing ahead while it guards.
void RoundShield(Rig& rig, const Build& b, float radius, Slot face, Slot rim) {
    // The centre sits a little over halfway down the forearm and is pushed out by the limb's
    // radius plus 0.05, so a thicker arm does not poke through the shield. For the soldier that is
    // 0.154 down and 0.115 out.
    const vec3 c = vec3(0, -b.fore * 0.55f, 0) + kShieldOut * (b.limb + 0.05f);
    // kShieldEuler lays the cylinder's y axis along the facing line, which turns its flat side
    // ahead. The rim is wider but thinner and set back by 0.005, so it shows around the edge
    // without covering the face.
    rig.Part(Fore('L'), Shape::Cylinder(radius, 0.05f), face, c, kShieldEuler)
        .Part(Fore('L'), Shape::Cylinder(radius + 0.03f, 0.03f), rim, c - kShieldOut * 0.005f, kShieldEuler)
        .Part(Fore('L'), Shape::Ball(radius * 0.22f), kMetal, c + kShieldOut * 0.04f);
}

// A flat, upright variant of RoundShield. `size` is width, thickness and height in that order: in
// the guard pose kShieldEuler brings the box's z axis upright.
void TowerShield(Rig& rig, const Build& b, vec3 size, Slot face, Slot rim) {
    const vec3 c = vec3(0, -b.fore * 0.5f, 0) + kShieldOut * (b.limb + 0.05f);
    // The box's thin y is the shield's thickness, along the way it faces.
    rig.Part(Fore('L'), Shape::Box(size), face, c, kShieldEuler)
        .Part(Fore('L'), Shape::Box({size.x + 0.05f, size.y * 0.6f, size.z * 0.12f}), rim, c - kShieldOut * 0.01f,
              kShieldEuler)
        .Part(Fore('L'), Shape::Ball(0.06f), kMetal, c + kShieldOut * 0.04f);
}

// A projectile held in the throwing hand until the release frame hides it.
void Held(Rig& rig, void (*look)(GameObject&), vec3 at, vec3 euler) {
    // A real child object rather than a rig part: the parts share one renderer and could not be
    // hidden one by one. detail::Finish finds it by the name "Held" and puts it in slot 1 of the
    // display list that the clips switch.
    GameObject* held = GameObject::Create("Held", rig.Find(Hand('R')));
    held->transform()->localPosition = at;
    held->transform()->SetLocalEulerAngles(euler);
    // Runs for each instance, whereas the meshes added through Rig::Part are made once and shared.
    look(*held);
}

// A glowing mark over the head while a heavy blow winds up; hidden until then.
void AttackIndicator(Rig& rig, float head) {
    // The name is what detail::Finish searches for, to set the monster's attackIndicator and slot
    // 0 of the display list. Without this object both stay empty.
    GameObject* mark = GameObject::Create("AttackIndicator", rig.Find(kHead));
    // High enough to clear the head mark: a minotaur's 0.16 puts it 0.72 above the head bone,
    // while the head mark is at 0.17 * 2.6 = 0.442.
    mark->transform()->localPosition = {0, head * 4.5f, 0};
    kit::Draw(*mark, engine::Mesh::Cone(0.12f, 0.3f, 6), "AttackIndicator", {1.0f, 0.2f, 0.1f, 1}, false);
    // Turned upside down, so the cone's tip points at the monster.
    mark->transform()->SetLocalEulerAngles({180, 0, 0});
    mark->SetActive(false);
}

// Loads variant 0, which RegisterMaterials puts under the same bundle name. The name given here
// must therefore equal the first argument of the kind's RegisterMonster call.
engine::SkinnedMeshRenderer* Finish(Rig& rig, const char* assetbundle) {
    return rig.Finish(engine::Resources::Load<engine::Material>(MaterialPath(assetbundle, 0)));
}

// A helmeted soldier in a breastplate with a round shield and a sword.
engine::SkinnedMeshRenderer* BuildSoldier(GameObject&, Rig& rig) {
    const Build b;
    Body(rig, b, kSkin, kDark, kBelly);
    // Pair with the chest for both bones is no slip: it places one shoulder ball at x 0.26 and its
    // mirror image at -0.26 on the same bone.
    rig.Part(kChest, Shape::Box({0.5f, 0.32f, 0.31f}), kMetal, {0, 0.2f, 0.01f})
        .Pair(kChest, kChest, Shape::Ball(0.1f), kMetal, {0.26f, 0.32f, 0}, {}, {1.2f, 0.8f, 1.1f})
        .Part(kHips, Shape::Box({0.4f, 0.14f, 0.28f}), kTrim, {0, -0.06f, 0})
        .Part(kHead, Shape::Ball(0.12f), kSkin, {0, 0.1f, 0.01f})
        .Part(kHead, Shape::Ball(0.14f), kMetal, {0, 0.14f, -0.01f}, {}, {1.0f, 0.9f, 1.05f})
        .Part(kHead, Shape::Box({0.04f, 0.12f, 0.22f}), kTrim, {0, 0.3f, -0.02f})
        .Part(kHead, Shape::Box({0.2f, 0.03f, 0.05f}), kDark, {0, 0.1f, 0.12f})
        .Pair(Knee('L'), Knee('R'), Shape::Box({0.13f, 0.3f, 0.13f}), kMetal, {0, -0.2f, 0.02f})
        .Part(Hand('R'), Shape::Box({0.05f, 0.16f, 0.05f}), kWood, {0, -0.06f, 0})
        .Part(Hand('R'), Shape::Box({0.2f, 0.035f, 0.06f}), kTrim, {0, -0.14f, 0})
        .Part(Hand('R'), Shape::Box({0.07f, 0.72f, 0.02f}), kMetal, {0, -0.52f, 0});
    RoundShield(rig, b, 0.3f, kWood, kTrim);
    HitBoxes(rig, b, 0.13f);
    // Well along the blade, which reaches from 0.16 to 0.88 below the hand.
    rig.Node(Hand('R'), "fireNode", {0, -0.4f, 0});
    return Finish(rig, "Soldier");
}

// A lighter soldier with a pointed helmet and a tall shield, a spear ready to throw.
engine::SkinnedMeshRenderer* BuildSpearSoldier(GameObject&, Rig& rig) {
    Build b;
    // Narrower shoulders also narrow the chest box (0.22 * 1.9 = 0.418 instead of 0.456) and the
    // chest's hit box, and bring the arms in.
    b.shoulder = 0.22f;
    Body(rig, b, kSkin, kDark, kBelly);
    rig.Part(kChest, Shape::Box({0.46f, 0.3f, 0.29f}), kTrim, {0, 0.2f, 0.01f})
        .Part(kChest, Shape::Box({0.47f, 0.06f, 0.3f}), kMetal, {0, 0.05f, 0.01f})
        .Part(kHips, Shape::Box({0.38f, 0.22f, 0.27f}), kBelly, {0, -0.1f, 0})
        .Part(kHead, Shape::Ball(0.12f), kSkin, {0, 0.1f, 0.01f})
        .Part(kHead, Shape::Cylinder(0.14f, 0.1f), kMetal, {0, 0.18f, 0})
        .Part(kHead, Shape::Cone(0.14f, 0.24f), kMetal, {0, 0.34f, 0})
        .Part(kHead, Shape::Box({0.03f, 0.1f, 0.06f}), kMetal, {0, 0.1f, 0.12f});
    TowerShield(rig, b, {0.42f, 0.05f, 0.7f}, kTrim, kMetal);
    // The spear belongs to the right hand because the left one carries the shield.
    Held(rig, SpearLook, {0, -0.04f, 0.0f}, {-45, 0, 0});
    HitBoxes(rig, b, 0.13f);
    rig.Node(Hand('R'), "fireNode", {0, 0, 0});
    return Finish(rig, "SpearSoldier");
}

// A hunched wolf-headed brute with claws, a tail and a crude wooden shield.
engine::SkinnedMeshRenderer* BuildWolfman(GameObject&, Rig& rig) {
    Build b;
    // Arm and forearm add up to 0.7 against the soldier's 0.58, so the hands hang lower while the
    // legs keep their default length.
    b.shoulder = 0.3f;
    b.arm = 0.36f;
    b.fore = 0.34f;
    b.limb = 0.08f;
    b.torso = 1.15f;
    Body(rig, b, kSkin, kSkin, kSkin);
    // The tail is a bone of its own, so that it can move apart from the hips. It has to exist
    // before the tail part rides on it.
    rig.Bone("Hips/Tail", {0, 0.02f, -0.14f}, {-40, 0, 0});
    // The claws take two Pair calls, one at x 0.03 and one at -0.03; each call puts one claw on
    // either hand, which makes two per hand.
    rig.Part(kChest, Shape::Ball(0.26f), kBelly, {0, 0.14f, 0.08f}, {}, {1.1f, 0.9f, 0.7f})
        .Part(kChest, Shape::Ball(0.28f), kDark, {0, 0.36f, -0.06f}, {}, {1.3f, 0.6f, 1.0f})
        .Part(kHips, Shape::Box({0.42f, 0.16f, 0.3f}), kWood, {0, -0.05f, 0})
        .Part("Hips/Tail", Shape::Capsule(0.07f, 0.55f), kDark, {0, 0, -0.25f}, {-90, 0, 0})
        .Part(kHead, Shape::Box({0.26f, 0.22f, 0.26f}), kSkin, {0, 0.12f, 0.02f})
        .Part(kHead, Shape::Box({0.15f, 0.12f, 0.32f}), kSkin, {0, 0.07f, 0.26f})
        .Part(kHead, Shape::Box({0.12f, 0.05f, 0.28f}), kBelly, {0, -0.01f, 0.24f})
        .Part(kHead, Shape::Ball(0.04f), kDark, {0, 0.12f, 0.42f})
        .Pair(kHead, kHead, Shape::Cone(0.065f, 0.24f), kDark, {0.09f, 0.32f, -0.03f}, {-10, 0, -15})
        .Pair(kHead, kHead, Shape::Ball(0.028f), kEye, {0.08f, 0.16f, 0.15f})
        .Pair(Hand('L'), Hand('R'), Shape::Cone(0.02f, 0.1f), kHorn, {0.03f, -0.12f, 0.03f}, {180, 0, 0})
        .Pair(Hand('L'), Hand('R'), Shape::Cone(0.02f, 0.1f), kHorn, {-0.03f, -0.12f, 0.03f}, {180, 0, 0})
        .Pair(Foot('L'), Foot('R'), Shape::Cone(0.025f, 0.08f), kHorn, {0, 0, 0.19f}, {90, 0, 0});
    RoundShield(rig, b, 0.32f, kWood, kDark);
    HitBoxes(rig, b, 0.15f);
    rig.Node(Hand('R'), "fireNode", {0, -0.1f, 0});
    return Finish(rig, "Wolfman");
}

// The minotaurs: a huge horned bull-headed body with hooves, a nose ring, a plated shield.
void Minotaur(Rig& rig, const Build& b) {
    // Shared by both minotaurs, which differ in what the right hand holds and in palette. Skin
    // fills all three colour slots of the body because they wear no cloth.
    Body(rig, b, kSkin, kSkin, kSkin);
    // A horn is two parts: a capsule rolled by -80 degrees, which runs almost straight outward,
    // and a cone at its end rolled by -15, which points up. Pair flips the rolls to 80 and 15 for
    // the left horn.
    rig.Part(kChest, Shape::Ball(0.34f), kSkin, {0, 0.3f, 0.02f}, {}, {1.45f, 0.9f, 0.9f})
        .Part(kChest, Shape::Ball(0.24f), kBelly, {0, 0.22f, 0.12f}, {}, {1.3f, 0.8f, 0.6f})
        .Part(kHips, Shape::Box({0.5f, 0.22f, 0.36f}), kDark, {0, -0.06f, 0})
        .Part(kHips, Shape::Box({0.56f, 0.06f, 0.4f}), kMetal, {0, 0.06f, 0})
        .Part(kHead, Shape::Box({0.32f, 0.3f, 0.3f}), kSkin, {0, 0.16f, 0.02f})
        .Part(kHead, Shape::Box({0.24f, 0.16f, 0.2f}), kBelly, {0, 0.08f, 0.2f})
        .Part(kHead, Shape::Cylinder(0.06f, 0.015f), kMetal, {0, 0.0f, 0.31f}, {90, 0, 0})
        .Pair(kHead, kHead, Shape::Ball(0.03f), kEye, {0.1f, 0.22f, 0.16f})
        .Pair(kHead, kHead, Shape::Capsule(0.05f, 0.24f), kHorn, {0.2f, 0.3f, 0.02f}, {0, 0, -80})
        .Pair(kHead, kHead, Shape::Cone(0.055f, 0.3f), kHorn, {0.33f, 0.44f, 0.03f}, {0, 0, -15})
        .Pair(kHead, kHead, Shape::Box({0.1f, 0.05f, 0.04f}), kDark, {0.18f, 0.22f, -0.02f}, {0, 0, -30})
        .Pair(kChest, kChest, Shape::Box({0.24f, 0.1f, 0.3f}), kMetal, {0.38f, 0.38f, 0}, {0, 0, -20})
        .Pair(Foot('L'), Foot('R'), Shape::Box({0.16f, 0.1f, 0.2f}), kDark, {0, 0, 0.02f});
    RoundShield(rig, b, 0.36f, kMetal, kDark);
    // The extra 180 degrees turn the cone over. kShieldEuler alone points the y axis back at the
    // body; at 200 degrees it becomes (0, -0.94, -0.342), which is kShieldOut, so the spike points
    // ahead.
    rig.Part(Fore('L'), Shape::Cone(0.05f, 0.18f), kHorn, vec3(0, -b.fore * 0.55f, 0) + kShieldOut * (b.limb + 0.18f),
             kShieldEuler + vec3(180, 0, 0));
}

// One source for both minotaurs, so their limbs, shields and hit boxes stay alike. The longer legs
// go with the higher hips: 1.0 - 0.04 - 0.47 - 0.47 leaves the foot bone 0.02 above the ground.
Build MinotaurBuild() {
    Build b;
    b.hip = 1.0f;
    b.thigh = 0.47f;
    b.shin = 0.47f;
    b.spine = 0.26f;
    b.chest = 0.46f;
    b.shoulder = 0.36f;
    b.arm = 0.38f;
    b.fore = 0.36f;
    b.limb = 0.1f;
    b.torso = 1.4f;
    return b;
}

// The old minotaur swings a great axe, warning before each blow.
engine::SkinnedMeshRenderer* BuildMinoOld(GameObject&, Rig& rig) {
    const Build b = MinotaurBuild();
    Minotaur(rig, b);
    // The shaft is 1.3 long and centred 0.35 below the hand, so it reaches from 0.3 above the grip
    // to 1.0 below it. The two blades sit near the lower end, the large one ahead and the small
    // one behind.
    rig.Part(Hand('R'), Shape::Cylinder(0.04f, 1.3f), kWood, {0, -0.35f, 0})
        .Part(Hand('R'), Shape::Box({0.05f, 0.42f, 0.4f}), kMetal, {0, -0.88f, 0.2f})
        .Part(Hand('R'), Shape::Box({0.05f, 0.3f, 0.16f}), kMetal, {0, -0.88f, -0.1f});
    AttackIndicator(rig, 0.16f);
    HitBoxes(rig, b, 0.17f);
    // In the middle of the large blade.
    rig.Node(Hand('R'), "fireNode", {0, -0.9f, 0.2f});
    return Finish(rig, "MinoOld");
}

// Its grey kin hurls boulders from afar, with the same warning.
engine::SkinnedMeshRenderer* BuildMinoOldFar(GameObject&, Rig& rig) {
    const Build b = MinotaurBuild();
    Minotaur(rig, b);
    rig.Part(kHips, Shape::Box({0.2f, 0.25f, 0.12f}), kWood, {0.3f, -0.1f, 0.1f});
    // Held away from the palm by the boulder's bulk; the fire mark below is close to the same
    // spot, so the throw starts about where the held rock was.
    Held(rig, RockLook, {0, -0.12f, 0.12f}, {});
    AttackIndicator(rig, 0.16f);
    HitBoxes(rig, b, 0.17f);
    rig.Node(Hand('R'), "fireNode", {0, -0.1f, 0.1f});
    return Finish(rig, "MinoOldFar");
}

}  // namespace

// Every kind gets a palette in the order of enum Slot, a voice (pitch, growl, length, seed) and a
// tuning (attack type, delay, shield, weight, projectile). These are filled in by position, so a
// reordered struct would silently change their meaning.
void RegisterHumanoids() {
    using AT = game::Monster::AttackType;
    // Palettes: skin, belly (cloth), dark, eyes, metal, horn, wood, trim.
    const Palette soldier = {
        glm::vec4{0.85f, 0.66f, 0.52f, 1}, {0.55f, 0.18f, 0.16f, 1}, {0.22f, 0.2f, 0.2f, 1},  {0.1f, 0.1f, 0.1f, 1},
        {0.7f, 0.72f, 0.76f, 1},           {0.9f, 0.85f, 0.7f, 1},   {0.5f, 0.33f, 0.18f, 1}, {0.85f, 0.68f, 0.25f, 1}};
    const Palette spear = {glm::vec4{0.78f, 0.6f, 0.46f, 1}, {0.25f, 0.35f, 0.55f, 1},
                           {0.2f, 0.2f, 0.22f, 1},           {0.1f, 0.1f, 0.1f, 1},
                           {0.62f, 0.64f, 0.68f, 1},         {0.9f, 0.85f, 0.7f, 1},
                           {0.5f, 0.33f, 0.18f, 1},          {0.3f, 0.45f, 0.7f, 1}};
    // Eyes, metal, horn and wood look the same in every stage variant, because Tinted recolours
    // just skin, belly and trim.
    const Palette wolfman = {glm::vec4{0.4f, 0.3f, 0.24f, 1}, {0.62f, 0.52f, 0.42f, 1}, {0.18f, 0.14f, 0.12f, 1},
                             {1.0f, 0.8f, 0.1f, 1},           {0.5f, 0.5f, 0.52f, 1},   {0.92f, 0.9f, 0.82f, 1},
                             {0.48f, 0.32f, 0.18f, 1},        {0.3f, 0.22f, 0.16f, 1}};
    const Palette mino = {glm::vec4{0.42f, 0.24f, 0.16f, 1}, {0.66f, 0.48f, 0.36f, 1},
                          {0.16f, 0.12f, 0.1f, 1},           {1.0f, 0.25f, 0.1f, 1},
                          {0.55f, 0.55f, 0.58f, 1},          {0.93f, 0.88f, 0.74f, 1},
                          {0.42f, 0.28f, 0.16f, 1},          {0.6f, 0.4f, 0.2f, 1}};
    const Palette minoFar = {glm::vec4{0.38f, 0.36f, 0.36f, 1},
                             {0.6f, 0.56f, 0.52f, 1},
                             {0.15f, 0.14f, 0.14f, 1},
                             {0.3f, 0.85f, 1.0f, 1},
                             {0.5f, 0.46f, 0.4f, 1},
                             {0.93f, 0.88f, 0.74f, 1},
                             {0.42f, 0.28f, 0.16f, 1},
                             {0.5f, 0.42f, 0.3f, 1}};
    // The seeds of the kinds lie ten apart, since RegisterCommon also uses seed + 1 and seed + 2.
    // The soldier takes 301 to 303, and no two sounds here share their noise.
    RegisterMonster<game::Monster>("Soldier", "Mon_Soldier", 1.0f, soldier, {260, 0.4f, 0.9f, 301u},
                                   {AT::Close, 1.5f, true, 3.0f, nullptr}, BuildSoldier);
    // A thrower must name its projectile: "Spear" is loaded from "Effects/ThrowWeapon/Spear" when
    // the body is finished. Close fighters pass null, and their attackPrefab is not set.
    RegisterMonster<game::Monster>("SpearSoldier", "Mon_SpearSoldier", 1.0f, spear, {240, 0.4f, 0.9f, 311u},
                                   {AT::Throw, 2.5f, true, 3.0f, "Spear"}, BuildSpearSoldier);
    RegisterMonster<game::Monster>("Wolfman", "Mon_Wolfman", 1.0f, wolfman, {180, 0.9f, 1.1f, 321u},
                                   {AT::Close, 1.6f, true, 2.5f, nullptr}, BuildWolfman);
    RegisterMonster<game::Monster>("MinoOld", "Mon_MinoOld", 1.0f, mino, {110, 1.0f, 1.4f, 331u},
                                   {AT::Close, 2.2f, true, 1.5f, nullptr}, BuildMinoOld);
    RegisterMonster<game::Monster>("MinoOldFar", "Mon_MinoOldFar", 1.0f, minoFar, {120, 1.0f, 1.4f, 341u},
                                   {AT::Throw, 3.0f, true, 1.5f, "Rock"}, BuildMinoOldFar);
}

}  // namespace content::monsters
