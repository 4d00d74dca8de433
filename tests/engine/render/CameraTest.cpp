/*
 * Checks how the camera maps between world points, screen pixels and viewport fractions, and which
 * camera counts as the main one. The mapping depends on the static Screen size as well as on the
 * camera's transform, field of view and rect, so the tests set Screen before they ask for a point.
 * Cameras come from the fixture, which also puts the Screen size back after a test.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineTest {
protected:
    Camera* MakeCamera(glm::vec3 pos, glm::vec3 euler, float fov) {
        GameObject* go = GameObject::Create("Cam");
        go->transform()->localPosition = pos;
        go->transform()->SetLocalEulerAngles(euler);
        auto* c = go->AddComponent<Camera>();
        c->fieldOfView = fov;
        return c;
    }
    void TearDown() override {
        // Screen's size is static and outlives the test: a size left over here would shift the
        // pixels that later tests expect.
        Screen::width = 1280;
        Screen::height = 720;
        EngineTest::TearDown();
    }
};

struct ViewCase {
    float fov;
    int width, height;
    glm::vec3 euler;
};

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
    const ViewCase cases[] = {
        {60, 1280, 720, {0, 0, 0}},   {30, 1280, 720, {10, 40, 0}}, {90, 640, 360, {-20, 200, 0}},
        {50, 720, 1280, {5, -30, 0}}, {15, 1920, 1080, {0, 90, 0}}, {110, 800, 600, {45, 10, 0}},
    };
    const glm::vec2 screenFractions[] = {{0.5f, 0.5f}, {0.1f, 0.9f}, {0.95f, 0.05f}, {0.3f, 0.7f}};
    for (const auto& vc : cases) {
        SCOPED_TRACE(testing::Message() << "fov " << vc.fov << " screen " << vc.width << "x" << vc.height);
        Screen::width = vc.width;
        Screen::height = vc.height;
        Camera* cam = MakeCamera({1, 2, -3}, vc.euler, vc.fov);
        for (glm::vec2 f : screenFractions) {
            // Fractions (0.1, 0.9) of a 1280x720 screen give pixel (128, 648).
            glm::vec2 pixel(f.x * float(vc.width), f.y * float(vc.height));
            Ray ray = cam->ScreenPointToRay(pixel);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // Any point along the ray lands back on the same pixel, at its distance along the view.
            for (float d : {1.0f, 7.5f, 40.0f}) {
                glm::vec3 world = ray.GetPoint(d);
                glm::vec3 back = cam->WorldToScreenPoint(world);
                EXPECT_NEAR(back.x, pixel.x, 0.02f);
                EXPECT_NEAR(back.y, pixel.y, 0.02f);
                glm::vec3 again = cam->ScreenToWorldPoint(back);
                // The allowed error grows with distance: 0.001 at 1 unit, 0.04 at 40.
                EXPECT_LT(glm::distance(again, world), 1e-3f * d);
            }
        }
        // The centre ray is the view direction.
        Ray centre = cam->ScreenPointToRay(glm::vec2(vc.width * 0.5f, vc.height * 0.5f));
        EXPECT_GT(glm::dot(centre.direction, cam->transform()->forward()), 0.99999f);
        Object::Destroy(cam->gameObject());
        Step();
    }
}

TEST_F(CameraTest, FieldOfViewAndAspectPlaceScreenEdges) {
    Screen::width = 1600;
    Screen::height = 800;
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90);
    // At 90 degrees the top edge is as far up as the point is ahead; the sides twice that (2:1).
    glm::vec3 top = cam->WorldToScreenPoint({0, 10, 10});
    EXPECT_NEAR(top.y, 800, 1e-2f);
    EXPECT_NEAR(top.x, 800, 1e-2f);
    EXPECT_NEAR(top.z, 10, 1e-4f);
    // x / z is 2, the same as the 1600:800 aspect, so the point sits on the right edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({20, 0, 10}).x, 1600, 1e-2f);
    // Viewport (0, 0) is the bottom left corner. At depth 5 the half height is 5 * tan(45°) = 5
    // and the half width twice that.
    glm::vec3 corner = cam->ViewportToWorldPoint({0, 0, 5});
    EXPECT_NEAR(corner.x, -10, 1e-4f);
    EXPECT_NEAR(corner.y, -5, 1e-4f);
    EXPECT_NEAR(corner.z, 5, 1e-4f);
    // A camera drawn into the right half of the screen maps into that half.
    cam->rect = {0.5f, 0, 0.5f, 1};
    // That half starts at pixel 800 and is 800 wide, so a point straight ahead lands at 800 + 400.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).x, 1200, 1e-2f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera* other = MakeCamera({}, {}, 60);
    // An enabled camera without the tag does not count.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = MakeCamera({}, {}, 60);
    main->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again first, so that the null below comes from the destroyed object and not from a
    // disabled camera.
    main->SetEnabled(true);
    Object::Destroy(main->gameObject());
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_NE(other, nullptr);
}

}  // namespace
