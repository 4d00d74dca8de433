#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using engine::GameObject;

class StageDressingTest : public flow_test::FlowTest {};

// A colour as the scene's sun and the stage's ambient light show it on a surface facing up.
glm::vec3 LitFromAbove(const glm::vec4& color) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 light = engine::RenderSettings::Ambient(up);
    if (engine::Light* sun = engine::Light::main())
        light += glm::vec3(sun->color) * sun->intensity * std::max(glm::dot(up, -sun->direction()), 0.0f);
    return glm::min(glm::vec3(color) * light, glm::vec3(1.0f));  // the screen shows no more than white
}

float Brightest(const glm::vec3& c) { return std::max({c.r, c.g, c.b}); }

// A floor the light washes out to plain white hides the patches drawn on it.
TEST_F(StageDressingTest, EachRegionsFloorAndItsPatchesStayBelowWhite) {
    for (int grade : {1, 21, 41, 61, 81}) {
        ASSERT_TRUE(LoadMain(grade)) << grade;
        auto* stage = engine::FindObjectOfType<game::Stage>();
        ASSERT_TRUE(stage && stage->mapRound && stage->mapRound->sharedMaterial()) << grade;
        const glm::vec3 floor = LitFromAbove(stage->mapRound->sharedMaterial()->color);
        EXPECT_LT(Brightest(floor), 0.98f) << "stage " << grade << " floor";

        GameObject* patch = GameObject::Find("Patch0");
        ASSERT_TRUE(patch) << grade;
        const glm::vec3 onFloor = LitFromAbove(patch->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color);
        EXPECT_GT(Brightest(floor - onFloor), 0.04f) << "stage " << grade << " patches";
    }
}

}  // namespace
