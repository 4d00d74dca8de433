#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/controls/FPSCamera.h"
#include "game/controls/FPSCameraController.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace {

using engine::Quaternion::Euler;
using engine::Quaternion::LookRotation;

// The real camera on the weapon arena: the battle manager's targeting, monsters that rise out of
// the ground before they count, and the weapon whose fire and zoom trigger the snaps.
class FPSCameraTest : public weapon_test::WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        game::FPSCamera::sensitivity = 0.2f;
        game::FPSCamera::magneticWeight = 1.0f;
        cam = game::FPSCamera::instance();
        battle->_characterWeapon = weapon;
        look = engine::GameObject::Create("LookArea")->AddComponent<game::FPSCameraController>();
        look->StartPlay();
    }
    void TearDown() override {
        engine::Screen::width = 1280;
        WeaponTest::TearDown();
    }
    float AngleTo(const engine::Transform* t) const {
        const glm::vec3 d = t->position() - cam->transform()->position();
        return engine::Quaternion::Angle(Euler(cam->localEulerAngles), LookRotation(d));
    }
    // Turns the view so that `t` lies `degrees` to its right.
    void AimBeside(const engine::Transform* t, float degrees) {
        const glm::vec3 d = t->position() - cam->transform()->position();
        cam->localEulerAngles = engine::Quaternion::ToEuler(LookRotation(d));
        cam->localEulerAngles.x = engine::Mathf::WrapAngle(cam->localEulerAngles.x);
        cam->localEulerAngles.y -= degrees;
    }
    float Yaw() const { return engine::Mathf::WrapAngle(cam->localEulerAngles.y); }

    game::FPSCamera* cam = nullptr;
    game::FPSCameraController* look = nullptr;
};

TEST_F(FPSCameraTest, ADragTurnsByFieldOfViewScreenWidthAndSensitivity) {
    struct Case {
        float fov;
        int screenWidth;
        glm::vec2 drag;
        glm::vec2 pitchYaw;
    } cases[] = {
        {60.0f, 1280, {100.0f, 0.0f}, {0.0f, 20.0f}},
        {30.0f, 1280, {100.0f, 0.0f}, {0.0f, 10.0f}},   // zoomed in turns slower
        {60.0f, 2560, {100.0f, 0.0f}, {0.0f, 10.0f}},   // the same share of the screen
        {60.0f, 1280, {0.0f, 50.0f}, {-10.0f, 0.0f}},   // up looks up
        {60.0f, 1280, {0.0f, 400.0f}, {-60.0f, 0.0f}},  // and stops at the limit
        {60.0f, 1280, {0.0f, -400.0f}, {60.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fov << " " << c.screenWidth << " " << c.drag.x << "," << c.drag.y);
        cam->Reset();
        cam->flingPosition = glm::vec2(0.0f);
        camera->GetComponent<engine::Camera>()->fieldOfView = c.fov;
        engine::Screen::width = c.screenWidth;
        look->OnPress(true);
        look->OnDrag(c.drag);
        Step();
        EXPECT_NEAR(cam->localEulerAngles.x, c.pitchYaw.x, 1e-3f);
        EXPECT_NEAR(Yaw(), c.pitchYaw.y, 1e-3f);
        Step();  // no drag this frame: no turn
        EXPECT_NEAR(Yaw(), c.pitchYaw.y, 1e-3f);
        look->OnPress(false);
    }
    // The recoil shows on top of the limit.
    cam->Reset();
    cam->recoilAngles = {-5.0f, 0.0f, 0.0f};
    look->OnDrag({0.0f, 400.0f});
    Step();
    EXPECT_NEAR(cam->localEulerAngles.x, -60.0f, 1e-3f);
    EXPECT_NEAR(engine::Mathf::WrapAngle(camera->transform()->localEulerAngles().x), -65.0f, 1e-2f);
}

TEST_F(FPSCameraTest, AFlingCarriesTheLastDragOnAndDecaysPerMillisecond) {
    look->OnPress(true);
    look->OnDrag({10.0f, 0.0f});
    Step(0.01);
    const float afterDrag = Yaw();
    EXPECT_NEAR(afterDrag, 2.0f, 1e-3f);
    look->OnPress(false);  // the finger leaves: 10 pixels carry on
    EXPECT_EQ(cam->flingPosition, glm::vec2(10.0f, 0.0f));

    Step(0.01);  // ten milliseconds: 0.99^10 of it is left
    const float left = 10.0f * std::pow(0.99f, 10.0f);
    EXPECT_NEAR(cam->flingPosition.x, left, 1e-3f);
    EXPECT_NEAR(Yaw() - afterDrag, 0.2f * left, 1e-3f);

    float prevStep = 0.2f * left;
    float prevYaw = Yaw();
    for (int i = 0; i < 5; ++i) {
        Step(0.01);
        const float stepTurn = Yaw() - prevYaw;
        EXPECT_GT(stepTurn, 0.0f);
        EXPECT_LT(stepTurn, prevStep);
        prevStep = stepTurn;
        prevYaw = Yaw();
    }
    RunFor(2.0, 0.01);
    EXPECT_LT(cam->flingPosition.x, 1e-3f);
    // The whole fling sums to a geometric series of the per-frame turns.
    const float q = std::pow(0.99f, 10.0f);
    EXPECT_NEAR(Yaw() - afterDrag, 0.2f * 10.0f * q / (1.0f - q), 0.05f);

    // A new touch stops the fling at once.
    cam->flingPosition = {10.0f, 0.0f};
    look->OnPress(true);
    EXPECT_EQ(cam->flingPosition, glm::vec2(0.0f));
}

TEST_F(FPSCameraTest, AimAssistPullsTowardARisenMonsterNearTheCentreOnly) {
    game::Monster* rising = Spawn(Build(), "Wolf", {0.0f, 0.0f, 20.0f}, 31);
    monsters->monsterObjectListInStage.push_back(rising);
    ASSERT_TRUE(rising->IsSpawning());
    AimBeside(rising->bodyNode, 5.0f);
    const float before = AngleTo(rising->bodyNode);
    Step();
    EXPECT_NEAR(AngleTo(rising->bodyNode), before, 1e-3f) << "a monster still rising is no target";

    RunFor(0.6);
    ASSERT_FALSE(rising->IsSpawning());
    game::Monster* wolf = rising;
    engine::Transform* target = battle->GetBestAngleTarget();
    ASSERT_NE(target, nullptr);
    AimBeside(target, 5.0f);
    Step(0.01);
    // 15 + 15/5 degrees per second at full strength.
    EXPECT_NEAR(AngleTo(target), 5.0f - 0.18f, 0.02f);
    RunFor(1.0);
    EXPECT_LT(AngleTo(target), 1.0f);

    AimBeside(target, 12.0f);
    Step();
    EXPECT_NEAR(AngleTo(target), 12.0f, 1e-2f) << "beyond 10 degrees nothing pulls";

    game::FPSCamera::magneticWeight = 0.0f;
    AimBeside(target, 5.0f);
    Step();
    EXPECT_NEAR(AngleTo(target), 5.0f, 1e-2f) << "aim assist off";
    (void)wolf;
}

TEST_F(FPSCameraTest, FiringAndZoomingSnapOntoTheBestTargetInATenthOfASecond) {
    Equip("AR_A01");
    game::Monster* wolf = FieldMonster("Wolf", {3.0f, 0.0f, 15.0f}, 32);
    game::FPSCamera::magneticWeight = 0.0f;  // the snaps do not depend on it
    cam->localEulerAngles = glm::vec3(0.0f);
    Step();

    weapon->SetFireBegin();
    Step(0.05);
    EXPECT_GT(AngleTo(wolf->bodyNode), 0.5f) << "half way";
    Step(0.05);
    Step(0.01);
    EXPECT_LT(AngleTo(wolf->bodyNode), 0.3f);
    // One snap per burst: turned away while still firing, the view stays where it is put.
    cam->localEulerAngles.y -= 20.0f;
    Step();
    EXPECT_GT(AngleTo(wolf->bodyNode), 15.0f);
    weapon->SetFireEnd();
    Step();

    // Zooming in snaps onto the head.
    weapon->zoom = true;
    RunFor(0.15);
    EXPECT_LT(AngleTo(wolf->headNode), 0.3f);
    weapon->zoom = false;
    Step();

    // Without the flash shot only the zoom snaps.
    game::UserInfo::instance().useFlashshot = false;
    cam->localEulerAngles.y -= 20.0f;
    weapon->SetFireBegin();
    RunFor(0.15);
    weapon->SetFireEnd();
    EXPECT_GT(AngleTo(wolf->bodyNode), 15.0f);

    // Zooming with nothing in view ends the snap at once.
    cam->localEulerAngles.y += 180.0f;
    const glm::vec3 away = cam->localEulerAngles;
    Step();
    weapon->zoom = true;
    Step();
    EXPECT_TRUE(cam->m_bIsEndZoomRotate);
    EXPECT_NEAR(Yaw(), engine::Mathf::WrapAngle(away.y), 1e-3f);
}

TEST_F(FPSCameraTest, ResetZeroesTheViewAndLookAtAimsAtOnce) {
    cam->localEulerAngles = {10.0f, 40.0f, 0.0f};
    cam->recoilAngles = {-3.0f, 1.0f, 0.0f};
    cam->ResetRecoilAngle();
    EXPECT_EQ(cam->localEulerAngles, glm::vec3(7.0f, 41.0f, 0.0f));
    EXPECT_EQ(cam->recoilAngles, glm::vec3(0.0f));
    cam->Reset();
    EXPECT_EQ(cam->localEulerAngles, glm::vec3(0.0f));
    cam->LookAt({10.0f, 1.0f, 0.0f});  // due right at eye height
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(camera->transform()->forward().x, 1.0f, 1e-4f);
}

}  // namespace
