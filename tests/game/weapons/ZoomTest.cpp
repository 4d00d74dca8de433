#include <gtest/gtest.h>

#include "content/templates/CombatUITemplates.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/core/Input.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/common/LocalTexts.h"
#include "game/hud/ZoomScope.h"
#include "game/persistence/BalanceManager.h"
#include "game/weapons/CrossHair.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace weapon_test {
namespace {

// The weapon with its weapon-view camera beside it (as in the player's rig), the HUD's
// crosshair and sniper scope from their templates.
class ZoomTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        content::RegisterCombatUITemplates();
        game::BalanceManager::ResetInstanceForTest();
        viewCamera =
            engine::GameObject::Create("FirstPersonCamera", camera->transform())->AddComponent<engine::Camera>();
        weapon->firstPersonCamera = viewCamera;
        cross = engine::Resources::Load<engine::Prefab>("UI/CrossHair")
                    ->Instantiate(hud->transform())
                    ->GetComponent<game::CrossHair>();
        weapon->crossHair = cross;
        hud->crossHair = cross;
        hud->characterWeapon = weapon;
        scope = engine::Resources::Load<engine::Prefab>("Prefabs/ZoomScope")
                    ->Instantiate(hud->transform())
                    ->GetComponent<game::ZoomScope>();
        scope->Setup(hud);
        scope->gameObject()->SetActive(false);
        hud->zoomScope = scope;
    }
    int Bullets() { return Current().bullet; }
    float WorldFov() const { return weapon->mainCamera->fieldOfView; }
    float ViewFov() const { return viewCamera->fieldOfView; }
    float MoveRate() const { return game::BalanceManager::instance().moveSpeedRate; }

    engine::Camera* viewCamera = nullptr;
    game::CrossHair* cross = nullptr;
    game::ZoomScope* scope = nullptr;
};

TEST_F(ZoomTest, BothViewsEaseToTheScopeRowAndBackOverATenthOfASecond) {
    Equip("AR_A01");  // Kestrel's scope row: 45 and 40
    EXPECT_FLOAT_EQ(WorldFov(), 60.0f);
    EXPECT_FLOAT_EQ(ViewFov(), 50.0f);
    weapon->SetZoom(true, true);
    EXPECT_TRUE(weapon->IsZoom());
    EXPECT_FLOAT_EQ(MoveRate(), 0.7f);
    EXPECT_EQ(weapon->kickDelayCount, 1);
    Step(0.05);
    EXPECT_GT(WorldFov(), 45.0f);
    EXPECT_LT(WorldFov(), 60.0f);
    EXPECT_GT(ViewFov(), 40.0f);
    EXPECT_LT(ViewFov(), 50.0f);
    Step(0.06);
    EXPECT_FLOAT_EQ(WorldFov(), 45.0f);
    EXPECT_FLOAT_EQ(ViewFov(), 40.0f);
    EXPECT_FALSE(cross->defaultCrossHair->activeSelf());  // aiming hides the crosshair

    weapon->SetZoom(false, true);
    EXPECT_FLOAT_EQ(MoveRate(), 1.0f);
    Step(0.05);
    EXPECT_GT(WorldFov(), 45.0f);
    EXPECT_LT(WorldFov(), 60.0f);
    Step(0.06);
    EXPECT_FLOAT_EQ(WorldFov(), 60.0f);
    EXPECT_FLOAT_EQ(ViewFov(), 50.0f);
    EXPECT_TRUE(cross->defaultCrossHair->activeSelf());
}

// Rifles start firing 0.2 s into the zoom and keep firing until it is released; shotguns fire
// once on the release.
TEST_F(ZoomTest, AimFireStartsAfterItsCountdownAndShotgunsFireOnRelease) {
    Equip("AR_A01");
    const int full = Bullets();
    weapon->SetZoom(true, true);
    RunFor(0.1, 0.01);
    weapon->SetZoom(false, true);
    RunFor(0.5, 0.01);
    EXPECT_EQ(Bullets(), full);  // released before the countdown: no shot

    weapon->SetZoom(true, true);
    RunFor(0.18, 0.01);
    EXPECT_EQ(Bullets(), full);
    RunFor(0.04, 0.01);
    EXPECT_EQ(Bullets(), full - 1);  // the countdown's end fires
    RunFor(0.3, 0.01);
    const int held = Bullets();
    EXPECT_LE(held, full - 3);  // 600 rpm while held
    weapon->SetZoom(false, true);
    RunFor(0.5, 0.01);
    EXPECT_EQ(Bullets(), held);

    Equip("SG_A01");
    const int shells = Bullets();
    weapon->SetZoom(true, true);
    RunFor(0.5, 0.01);
    EXPECT_EQ(Bullets(), shells);
    weapon->SetZoom(false, true);
    RunFor(0.5, 0.01);
    EXPECT_EQ(Bullets(), shells - 1);
}

// The scope hides the weapon view's camera, never the weapon handler, and the scoped weapon's
// meshes; a shot inside the fire interval keeps the scope shut.
TEST_F(ZoomTest, SniperScopeShowsTheOverlayAndHidesTheWeaponView) {
    Equip("SR_A01");  // Longview: 20 and 50, 40 rpm
    ASSERT_TRUE(weapon->CanZoomForSR());
    hud->SetZoomScope(true);
    EXPECT_TRUE(weapon->IsZoom());
    EXPECT_TRUE(scope->gameObject()->activeSelf());
    EXPECT_TRUE(cross->zoomScope->activeSelf());
    EXPECT_FALSE(cross->defaultCrossHair->activeSelf());
    EXPECT_FALSE(viewCamera->gameObject()->activeSelf());
    EXPECT_TRUE(weapon->isActiveAndEnabled());
    ASSERT_FALSE(weapon->meshWeapons.empty());
    for (auto& mesh : weapon->meshWeapons) EXPECT_FALSE(mesh->enabled());
    RunFor(0.2);
    EXPECT_FLOAT_EQ(WorldFov(), 20.0f);

    // The release: one shot, then the scope closes.
    const int rounds = Bullets();
    weapon->SetFireBegin();
    weapon->SetFireEnd();
    hud->SetZoomScope(false);
    RunFor(0.2);
    EXPECT_EQ(Bullets(), rounds - 1);
    EXPECT_FALSE(weapon->IsZoom());
    EXPECT_FALSE(scope->gameObject()->activeSelf());
    EXPECT_FALSE(cross->zoomScope->activeSelf());
    EXPECT_TRUE(viewCamera->gameObject()->activeSelf());
    for (auto& mesh : weapon->meshWeapons) EXPECT_TRUE(mesh->enabled());
    EXPECT_FLOAT_EQ(WorldFov(), 60.0f);
    EXPECT_FALSE(weapon->CanZoomForSR());  // inside the 1.5 s interval
    RunFor(1.5);
    EXPECT_TRUE(weapon->CanZoomForSR());

    // The close button zooms out as a release does: the one shot leaves with it.
    hud->SetZoomScope(true);
    const int before = Bullets();
    scope->ClickZoomOut();
    RunFor(0.3);
    EXPECT_FALSE(scope->gameObject()->activeSelf());
    EXPECT_TRUE(viewCamera->gameObject()->activeSelf());
    EXPECT_EQ(Bullets(), before - 1);
}

// The release then finds the weapon unzoomed: the overlay must not stay up on its own.
TEST_F(ZoomTest, AReloadUnderTheScopeClosesItWithoutAShot) {
    Equip("SR_A01");
    Current().bullet = 2;
    hud->SetZoomScope(true);
    Step();
    ASSERT_TRUE(scope->gameObject()->activeSelf());
    weapon->SetReload();
    Step();
    EXPECT_FALSE(weapon->IsZoom());
    EXPECT_FALSE(scope->gameObject()->activeSelf());
    EXPECT_TRUE(viewCamera->gameObject()->activeSelf());
    for (auto& mesh : weapon->meshWeapons) EXPECT_TRUE(mesh->enabled());
    EXPECT_EQ(Bullets(), 2);
}

TEST_F(ZoomTest, AReloadEndsTheZoomButTheSlowDownStaysUntilTheButtonIsReleased) {
    Equip("AR_A01");
    Current().bullet = 5;
    weapon->SetZoom(true, false);  // no button: no slow-down, no countdown
    EXPECT_FLOAT_EQ(MoveRate(), 1.0f);
    EXPECT_FLOAT_EQ(weapon->zoomFireCountdown, 0.0f);
    weapon->SetZoom(false, false);
    weapon->SetZoom(true, true);
    weapon->SetReload();
    EXPECT_FALSE(weapon->IsZoom());
    EXPECT_FLOAT_EQ(MoveRate(), 0.7f);
    RunFor(0.05);
    weapon->SetZoom(true, true);  // refused while the reload plays
    EXPECT_FALSE(weapon->IsZoom());
    weapon->SetZoom(false, true);
    EXPECT_FLOAT_EQ(MoveRate(), 1.0f);

    Equip("Near_Fist");  // no zoom at all
    weapon->SetZoom(true, true);
    EXPECT_FALSE(weapon->IsZoom());
}

TEST_F(ZoomTest, CrossHairFollowsTheSpreadAndHitsAndTheArmsLagTheTurn) {
    Equip("AR_A01");
    weapon->accuracyRate = 0.5f;
    Step();
    const float a = weapon->accuracy * 0.5f;
    EXPECT_FLOAT_EQ(cross->left->transform()->localPosition.x, -a);
    EXPECT_FLOAT_EQ(cross->right->transform()->localPosition.x, a);
    EXPECT_FLOAT_EQ(cross->top->transform()->localPosition.y, a);
    EXPECT_FLOAT_EQ(cross->bottom->transform()->localPosition.y, -a);
    EXPECT_FLOAT_EQ(cross->top->transform()->localPosition.x, 0.0f);

    // A hit on a unit flashes the hit marker, which fades again.
    EXPECT_FLOAT_EQ(cross->hit->alpha(), 0.0f);
    Target* unit = NewTarget(300);
    Part(unit, {0.0f, 1.0f, 5.0f}, game::DamageObject::Part::Body);
    engine::Physics::SyncTransforms();
    Shoot();
    EXPECT_GT(cross->hit->alpha(), 0.5f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(cross->hit->alpha(), 0.0f);
    engine::Object::Destroy(unit->gameObject());

    // Turning right at least a degree between physics steps: the sway saturates at -100 on X.
    for (int i = 0; i < 200; ++i) {
        game::FPSCamera::instance()->localEulerAngles.y += 1.0f;  // the view turns through the camera
        Step(0.01);
    }
    EXPECT_NEAR(animator->GetFloat("camDirectionX"), -100.0f, 1.0f);
    EXPECT_NEAR(animator->GetFloat("camDirectionY"), 0.0f, 1.0f);
    RunFor(2.0, 0.02);  // the view rests: the arms come back
    EXPECT_NEAR(animator->GetFloat("camDirectionX"), 0.0f, 1.0f);
}

// By the close button the scope names what zooms out on the device in use, and nothing to a
// touch player, who has the button itself.
TEST_F(ZoomTest, TheScopeNamesTheZoomKeyOrButtonByItsCloseButton) {
    ASSERT_TRUE(game::LoadLocalTexts());
    Equip("SR_A01");
    ASSERT_NE(scope->closePrompt, nullptr);
    engine::Input::SetLastDevice(engine::InputDevice::KeyboardMouse);
    hud->SetZoomScope(true);
    Step();
    EXPECT_EQ(scope->closePrompt->text(), "Right click");
    engine::Input::SetLastDevice(engine::InputDevice::Gamepad);
    Step();
    EXPECT_EQ(scope->closePrompt->text(), "LT");
    engine::Input::SetLastDevice(engine::InputDevice::Touch);
    Step();
    EXPECT_EQ(scope->closePrompt->text(), "");
    engine::Input::SetLastDevice(engine::InputDevice::KeyboardMouse);
    ASSERT_TRUE(engine::Localization::SetLanguage("Korean"));
    Step();
    EXPECT_EQ(scope->closePrompt->text(), "오른쪽 클릭");
    engine::Input::Reset();
    engine::Localization::Clear();
}

}  // namespace
}  // namespace weapon_test
