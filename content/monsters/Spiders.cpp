/*
 * Builds two eight-legged monsters from one shared body plan. RegisterSpiders gives
 * RegisterMonster a name, palette, tuning and build callback for each kind. Both callbacks end in
 * BuildSpider, which lays out bones, hangs shapes, hit boxes and nodes on them by path, and
 * returns the renderer that Finish yields. The blow flag changes only the abdomen and its hit box,
 * so an edit to the legs, head or body reaches both kinds.
 */
#include "content/monsters/Spiders.h"

#include <string>

#include "content/monsters/MonsterRig.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "game/units/ExplosiveMonster.h"

namespace content::monsters {

namespace {

using glm::vec3;
using Part = game::DamageObject::Part;

// A spider's size over the row's scale: the table's 1 is a knee-high hunter of 1.5 m span.
constexpr float kSpiderSize = 1.45f;
// Leg fan, front to back, of the left legs (the right ones mirror it): the clips key these.
constexpr float kLegYaw[4] = {40.0f, 14.0f, -14.0f, -40.0f};
constexpr float kLegZ[4] = {0.2f, 0.07f, -0.07f, -0.2f};

// Eight two-part legs: the upper part rises from the body to the knee, the lower one reaches
// the ground; the abdomen behind, the head with four eyes and two fangs in front.
engine::SkinnedMeshRenderer* BuildSpider(engine::GameObject&, Rig& rig, const std::string& assetbundle, bool blow) {
    // The height of 0.5 is tied to the leg lengths: a knee lies 0.22 above the body, and the lower
    // leg drops about 0.72 from there, which puts the foot at about zero. Change one of these and
    // the spider floats or sinks.
    rig.Bone("Body", {0, 0.5f, 0});
    rig.Bone("Body/Head", {0, 0.02f, 0.3f});
    rig.Bone("Body/Head/Fangs", {0, -0.05f, 0.11f});
    rig.Bone("Body/Abdomen", {0, 0.08f, -0.28f});
    rig.Part("Body", Shape::Ball(0.2f), kSkin, {}, {}, {1.05f, 0.7f, 1.2f})
        .Part("Body", Shape::Box({0.12f, 0.05f, 0.3f}), kTrim, {0, 0.12f, 0.02f})
        .Part("Body/Head", Shape::Ball(0.13f), kSkin, {}, {}, {1.1f, 0.85f, 1.0f})
        .Pair("Body/Head", "Body/Head", Shape::Ball(0.035f), kEye, {0.05f, 0.06f, 0.1f})
        .Pair("Body/Head", "Body/Head", Shape::Ball(0.025f), kEye, {0.09f, 0.03f, 0.08f})
        .Pair("Body/Head/Fangs", "Body/Head/Fangs", Shape::Cone(0.03f, 0.14f), kHorn, {0.04f, -0.04f, 0}, {180, 0, 10});
    // The sac shares kTrim with the strip on the back and the knee joints, so a new colour in that
    // palette slot shows on all three.
    if (blow) {
        // The blast sac: a swollen, glowing bag with dark spots.
        rig.Part("Body/Abdomen", Shape::Ball(0.34f), kTrim, {0, 0.06f, -0.16f}, {}, {1.0f, 0.9f, 1.1f})
            .Part("Body/Abdomen", Shape::Ball(0.08f), kDark, {0.2f, 0.2f, -0.16f})
            .Part("Body/Abdomen", Shape::Ball(0.07f), kDark, {-0.18f, 0.16f, -0.3f})
            .Part("Body/Abdomen", Shape::Ball(0.09f), kDark, {0.0f, 0.32f, -0.24f})
            .Part("Body/Abdomen", Shape::Cone(0.06f, 0.12f), kEye, {0, 0.02f, -0.5f}, {-90, 0, 0});
    } else {
        rig.Part("Body/Abdomen", Shape::Ball(0.28f), kSkin, {0, 0.04f, -0.14f}, {}, {1.0f, 0.85f, 1.25f})
            .Part("Body/Abdomen", Shape::Box({0.08f, 0.05f, 0.4f}), kBelly, {0, 0.26f, -0.14f})
            .Part("Body/Abdomen", Shape::Box({0.3f, 0.05f, 0.07f}), kBelly, {0, 0.22f, -0.1f})
            .Part("Body/Abdomen", Shape::Box({0.26f, 0.05f, 0.07f}), kBelly, {0, 0.18f, -0.3f});
    }
    for (int i = 0; i < 4; ++i) {
        for (int side : {-1, 1}) {
            const char* s = side < 0 ? "L" : "R";
            const std::string leg = "Body/Leg" + std::string(s) + std::to_string(i + 1);
            const std::string knee = leg + "/Knee" + std::string(s) + std::to_string(i + 1);
            // The yaw changes sign with the side so that both legs of a pair swing the same way:
            // for i = 0 the left leg turns by 40 degrees and the right one by -40, and both point
            // forward.
            rig.Bone(leg, {0.15f * float(side), 0, kLegZ[i]}, {0, -kLegYaw[i] * float(side), 0});
            // Given in the leg's own frame, so the leg's yaw carries the knee along. A rise of
            // 0.22 over 0.31 makes the 35 degree slope of the upper part, whose centre at (0.155,
            // 0.11) is half this offset; the two have to move together.
            rig.Bone(knee, {0.31f * float(side), 0.22f, 0});
        }
        // The shapes find their bones by path, so the names put together here must match those
        // made in the loop above, such as "Body/LegL1/KneeL1" for i = 0.
        const std::string n = std::to_string(i + 1);
        // Upper part 35 degrees up and out, lower part 70 degrees down and out to the ground.
        rig.Pair("Body/LegL" + n, "Body/LegR" + n, Shape::Capsule(0.045f, 0.42f), kSkin, {0.155f, 0.11f, 0}, {0, 0, -55})
            .Pair("Body/LegL" + n + "/KneeL" + n, "Body/LegR" + n + "/KneeR" + n, Shape::Capsule(0.035f, 0.8f), kDark,
                  {0.13f, -0.36f, 0}, {0, 0, -160})
            .Pair("Body/LegL" + n + "/KneeL" + n, "Body/LegR" + n + "/KneeR" + n, Shape::Ball(0.05f), kTrim, {0, 0, 0});
    }
    // The leg boxes hang on Body, one a side for four legs, so they do not follow the legs as a
    // clip swings them. The abdomen box widens from 0.56 to 0.66 to take in the sac.
    rig.HitBox("Body/Head", Part::Head, {0, 0, 0.02f}, {0.28f, 0.24f, 0.26f}, 1.0f)
        .HitBox("Body", Part::Body, {0, 0, 0}, {0.42f, 0.3f, 0.46f})
        .HitBox("Body/Abdomen", Part::Body, {0, 0.05f, -0.15f},
                blow ? vec3(0.66f, 0.6f, 0.72f) : vec3(0.56f, 0.48f, 0.7f))
        .HitBox("Body", Part::Leg, {0.5f, -0.18f, 0}, {0.55f, 0.5f, 0.75f})
        .HitBox("Body", Part::Leg, {-0.5f, -0.18f, 0}, {0.55f, 0.5f, 0.75f});
    // Hung on the fangs' bone rather than the head's, so this point also follows any movement of
    // the fangs themselves.
    rig.Node("Body/Head/Fangs", "fireNode", {0, -0.05f, 0.08f});
    rig.Node("Body", "bodyNode", {0, 0, -0.05f});
    rig.Node("Body/Head", "headNode", {0, 0.35f, 0});
    return rig.Finish(engine::Resources::Load<engine::Material>(MaterialPath(assetbundle, 0)));
}

}  // namespace

void RegisterSpiders() {
    // A hairy brown hunter with red eyes; the blast spider's sac glows orange.
    const Palette hunter = {glm::vec4{0.34f, 0.25f, 0.2f, 1}, {0.75f, 0.62f, 0.3f, 1}, {0.16f, 0.12f, 0.1f, 1},
                            {1.0f, 0.15f, 0.1f, 1},           {0.5f, 0.5f, 0.52f, 1},  {0.9f, 0.85f, 0.7f, 1},
                            {0.45f, 0.3f, 0.18f, 1},          {0.5f, 0.36f, 0.26f, 1}};
    // Entries go by position. The fifth to seventh equal the hunter's; the others set the two
    // kinds apart.
    const Palette blast = {glm::vec4{0.22f, 0.24f, 0.2f, 1}, {0.5f, 0.55f, 0.3f, 1},
                           {0.1f, 0.1f, 0.08f, 1},           {1.0f, 0.9f, 0.2f, 1},
                           {0.5f, 0.5f, 0.52f, 1},           {0.9f, 0.85f, 0.7f, 1},
                           {0.45f, 0.3f, 0.18f, 1},          {1.0f, 0.45f, 0.08f, 1}};
    Tuning near{game::Monster::AttackType::Close, 1.2f, false, 4.0f, nullptr};
    RegisterMonster<game::Monster>("SpiderNear", "Mon_SpiderNear", kSpiderSize, hunter, {520, 0.7f, 0.6f, 101u}, near,
                                   [](engine::GameObject& root, Rig& rig) {
                                       // BuildSpider makes the material path from this name, so
                                       // keep it equal to the one registered above.
                                       return BuildSpider(root, rig, "SpiderNear", false);
                                   });
    Tuning blow{game::Monster::AttackType::Close, 1.0f, false, 4.0f, nullptr};
    RegisterMonster<game::ExplosiveMonster>("SpiderBlow", "Mon_SpiderBlow", kSpiderSize, blast, {600, 0.5f, 0.5f, 111u},
                                            blow, [](engine::GameObject& root, Rig& rig) {
                                                // The component must already be on the root when
                                                // this callback runs, since the result is used
                                                // directly; its type has to match the template
                                                // argument of RegisterMonster.
                                                auto* m = root.GetComponent<game::ExplosiveMonster>();
                                                m->attackRadius = 3.0f;
                                                m->explosionEffect = "explosionMonster";
                                                return BuildSpider(root, rig, "SpiderBlow", true);
                                            });
}

}  // namespace content::monsters
