/*
 * Plays battles through simulated finger touches and checks what the stick, the view, the weapon
 * and the option popup do in answer. Battle picks the layout, loads the stage and fills in the HUD
 * and weapon pointers, so a test calls it before anything else. A test then works out screen
 * points from the widgets, sends down, move and up events under a finger number, lets frames run
 * and reads the game's state. The dispatcher keeps its touches in static state, so the fixture
 * clears it on both sides of a test. Parameterised suites repeat the same checks on several
 * layouts, while the plain tests cover what belongs to one layout or weapon.
 */
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "game/controls/ControlMoveJoystick.h"
#include "game/controls/ControlUI.h"
#include "game/controls/FPSCamera.h"
#include "game/controls/UIBalance.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using engine::UITouchDispatcher;
using game::BalanceManager;
using Layout = game::BalanceManager::CONTROL_UI;

// The shipped battle on a 1280 x 720 screen (one UI unit per pixel), played through real
// touches on the chosen layout.
class TouchControlsTest : public flow_test::FlowTest {
protected:
    // The fixed size is what the literal points in the tests rest on: the screen centre (640,
    // 360), the lower right corner (1280, 0) and the look point (720, 180).
    void SetUp() override {
        FlowTest::SetUp();
        UITouchDispatcher::Reset();
        engine::UIRoot::SetScreenSize(1280, 720);
    }
    // A failed ASSERT leaves a test with its fingers still down, so the touches are dropped here,
    // before the base class takes the game apart.
    void TearDown() override {
        UITouchDispatcher::Reset();
        FlowTest::TearDown();
    }

    // Stage 1 on `layout`, running, with a player who does not die.
    game::InGameUIBase* Battle(Layout layout) {
        // Set before the load so that the battle comes up on this layout; StickTest checks it
        // against the stick's own layout.
        BalanceManager::instance().nowUI = layout;
        // A null result makes the caller's ASSERT_TRUE end the test before hud or weapon, both
        // still null, is used.
        if (!LoadMain(1)) return nullptr;
        bm()->godMode = true;
        RunFor(2.5);
        hud = game::InGameUIBase::Of(info()->inGameUIBase);
        weapon = hud->characterWeapon;
        return hud;
    }

    game::ControlUI* Layout_() const { return hud->nowControlUI; }
    // The path is looked up below the layout in use at the time of the call, so after a switch the
    // same path searches the new layout. A path that finds nothing gives null, which Centre cannot
    // take.
    engine::GameObject* Button(const char* path) const {
        engine::Transform* t = Layout_()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // The centre of an object's widget, in screen pixels.
    static glm::vec2 Centre(engine::GameObject* go) {
        // The object itself must carry the widget. A rectangle at x 100 that is 80 wide gives 140.
        const engine::UIRect r = go->GetComponent<engine::UIWidget>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    glm::vec3 PlayerAt() const { return player()->transform()->position(); }

    // This and weapon are null until Battle succeeds, and are only borrowed from the running
    // battle.
    game::InGameUIBase* hud = nullptr;
    game::CharacterWeapon* weapon = nullptr;
};

class StickTest : public TouchControlsTest, public testing::WithParamInterface<Layout> {};

// One finger stays down through all the cases and the walk. The reported distance keeps growing
// with the finger, while push and knob are capped: a drag of 200 reads as distance 200, push 1 and
// knob 70. Past the dead zone the push is the plain share of 70, so 35 gives 0.5.
TEST_P(StickTest, DeflectionFollowsTheDragAndWalksTheWayTheCameraFaces) {
    ASSERT_TRUE(Battle(GetParam()));
    game::ControlMoveJoystick* stick = hud->joystick;
    ASSERT_TRUE(stick);
    ASSERT_EQ(stick->layout, GetParam());
    const glm::vec2 start = Centre(stick->gameObject());
    const glm::vec3 knobRest = stick->joystickButton->localPosition;

    UITouchDispatcher::FingerDown(1, start);
    EXPECT_TRUE(stick->isPressed());
    struct Case {
        float dragUp, dragValue, knobUp;
    };
    // Inside the dead zone nothing moves; 35 units is half a push; the knob stops at 70.
    for (Case c : {Case{10, 0, 10}, Case{35, 0.5f, 35}, Case{70, 1, 70}, Case{200, 1, 70}}) {
        SCOPED_TRACE(c.dragUp);
        // Measured from the first touch, not from the last case, so the cases do not add up. The
        // last one leaves the finger at full push, which the walk below relies on.
        UITouchDispatcher::FingerMove(1, start + glm::vec2(0, c.dragUp));
        EXPECT_NEAR(stick->distance, c.dragUp, 1e-3f);
        const glm::vec2 dir = stick->GetDirection();
        EXPECT_NEAR(game::ControlMoveJoystick::DragValue, c.dragValue, 1e-4f);
        EXPECT_NEAR(dir.y, c.dragValue, 1e-4f);
        EXPECT_NEAR(stick->joystickButton->localPosition.y - knobRest.y, c.knobUp, 1e-3f);
    }

    // Pushed straight up, the player walks where the camera looks (down the arena, +z).
    const glm::vec3 before = PlayerAt();
    RunFor(1.0);
    const glm::vec3 walked = PlayerAt() - before;
    EXPECT_GT(walked.z, 1.0f);
    // Some sideways drift is allowed, up to a fifth of the way forward: 0.4 for 2 units walked.
    EXPECT_LT(std::abs(walked.x), walked.z * 0.2f);
    EXPECT_TRUE(hud->onMove);

    // Letting go stops the walk and puts the knob back.
    UITouchDispatcher::FingerUp(1, start + glm::vec2(0, 200));
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(game::ControlMoveJoystick::DragValue, 0.0f);
    EXPECT_EQ(stick->joystickButton->localPosition, knobRest);
    // The stick is checked right at the release, but onMove only after a frame has run. The
    // resting position is also taken after that frame, so movement within it does not count.
    Step();
    EXPECT_FALSE(hud->onMove);
    const glm::vec3 stopped = PlayerAt();
    RunFor(0.5);
    EXPECT_NEAR(glm::length(PlayerAt() - stopped), 0.0f, 0.05f);
}

// UI2 is not listed: its stick moves no graphic, so the knob checks could not hold there. Its
// walking is tested separately below.
INSTANTIATE_TEST_SUITE_P(Layouts, StickTest, testing::Values(Layout::UI1, Layout::UI3),
                         [](const auto& info) { return "UI" + std::to_string(int(info.param) + 1); });

class LookTest : public TouchControlsTest, public testing::WithParamInterface<Layout> {};

TEST_P(LookTest, DraggingOnTheLookAreaTurnsTheViewAndAFlingDiesOut) {
    ASSERT_TRUE(Battle(GetParam()));
    game::FPSCamera* cam = game::FPSCamera::instance();
    ASSERT_TRUE(cam);
    const glm::vec2 at(720, 180);  // on the look area, clear of every button
    const float yaw = cam->localEulerAngles.y;
    UITouchDispatcher::FingerDown(5, at);
    for (int i = 1; i <= 10; ++i) {
        // One move of 10 pixels per frame, 100 in all. Each point is counted from the first touch,
        // as the dispatcher takes positions and not steps.
        UITouchDispatcher::FingerMove(5, at + glm::vec2(10.0f * float(i), 0));
        RunFor(1.0 / 60.0);
    }
    const float turned = cam->localEulerAngles.y - yaw;
    EXPECT_GT(std::fabs(turned), 1.0f);
    UITouchDispatcher::FingerUp(5, at + glm::vec2(100, 0));
    // Long enough for the fling to fade: at the 0.99 per millisecond that FPSCameraTest checks,
    // about 2e-9 of it is left after 2000 ms, too little to show in the float comparison below.
    RunFor(2.0);
    const float settled = cam->localEulerAngles.y;
    RunFor(0.5);
    EXPECT_FLOAT_EQ(cam->localEulerAngles.y, settled);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LookTest, testing::Values(Layout::UI1, Layout::UI2, Layout::UI3),
                         [](const auto& info) { return "UI" + std::to_string(int(info.param) + 1); });

class ButtonsTest : public TouchControlsTest, public testing::WithParamInterface<Layout> {
protected:
    // In the third layout the fire button is a child of the look area, so it has another path
    // there.
    const char* FirePath() const {
        return GetParam() == Layout::UI3 ? "DirectionZone/Fire" : "Anchor BottomRight/Fire";
    }
};

TEST_P(ButtonsTest, FireIsHeldWhileTouchedAndZoomAndReloadAnswer) {
    ASSERT_TRUE(Battle(GetParam()));
    ASSERT_TRUE(weapon && weapon->GetCurrentWeapon());
    // The zoom check below needs a weapon that does not shoot when zoom is let go, as a sniper
    // rifle does.
    ASSERT_FALSE(weapon->GetCurrentWeapon()->weaponData->isSR());

    engine::GameObject* fire = Button(FirePath());
    ASSERT_TRUE(fire);
    UITouchDispatcher::FingerDown(2, Centre(fire));
    EXPECT_TRUE(weapon->isFire);
    RunFor(0.3);
    EXPECT_TRUE(weapon->isFire);
    UITouchDispatcher::FingerUp(2, Centre(fire));
    EXPECT_FALSE(weapon->isFire);

    engine::GameObject* zoom = Button("Anchor BottomRight/Zoom");
    UITouchDispatcher::FingerDown(3, Centre(zoom));
    EXPECT_TRUE(hud->IsZoom());
    // No frame runs between press and release, so both must take effect within the touch call
    // itself.
    UITouchDispatcher::FingerUp(3, Centre(zoom));
    EXPECT_FALSE(hud->IsZoom());
    hud->SetActiveZoomButton(false);
    EXPECT_FALSE(zoom->activeSelf());
    hud->SetActiveZoomButton(true);

    // Reload tops the magazine up from the reserve once the clip has played.
    game::CharacterWeaponData* data = weapon->GetCurrentWeapon();
    // Nearly empty, so that a full magazine at the end can only come from the reload.
    data->bullet = 1;
    engine::GameObject* reload = Button("Anchor BottomRight/Reload");
    UITouchDispatcher::FingerDown(4, Centre(reload));
    UITouchDispatcher::FingerUp(4, Centre(reload));
    RunFor(4.0);
    EXPECT_EQ(data->bullet, data->weaponData->bullet());
}

INSTANTIATE_TEST_SUITE_P(Layouts, ButtonsTest, testing::Values(Layout::UI1, Layout::UI2, Layout::UI3),
                         [](const auto& info) { return "UI" + std::to_string(int(info.param) + 1); });

TEST_F(TouchControlsTest, SecondLayoutsLeftFireButtonFiresAndWalksFromWhereItWasTouched) {
    ASSERT_TRUE(Battle(Layout::UI2));
    engine::GameObject* fireLeft = Button("Anchor BottomLeft/FireLeft");
    ASSERT_TRUE(fireLeft);
    game::ControlMoveJoystick* stick = hud->joystick;
    const glm::vec3 base = stick->joystickCenter->localPosition;

    // The offset tells the two possible origins apart: a stick centred on the button would fail
    // the centerPosition check below.
    const glm::vec2 at = Centre(fireLeft) + glm::vec2(20, -10);  // off the button's centre
    UITouchDispatcher::FingerDown(1, at);
    EXPECT_TRUE(weapon->isFire);
    EXPECT_TRUE(stick->isPressed());
    // The stick counts from the middle of the screen, the dispatcher from the lower left corner: a
    // touch at (200, 150) becomes (-440, -210).
    EXPECT_EQ(stick->centerPosition, at - glm::vec2(640, 360));

    // Dragging the finger forward from there walks the player forward and fires all the while.
    UITouchDispatcher::FingerMove(1, at + glm::vec2(0, 100));
    // A single move is enough, since the finger stays where it is and keeps the stick pushed for
    // the whole second.
    const glm::vec3 before = PlayerAt();
    RunFor(1.0);
    EXPECT_GT(PlayerAt().z - before.z, 1.0f);
    EXPECT_TRUE(weapon->isFire);
    EXPECT_EQ(stick->joystickCenter->localPosition, base);  // this layout moves no graphic

    UITouchDispatcher::FingerUp(1, at + glm::vec2(0, 100));
    EXPECT_FALSE(weapon->isFire);
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(game::ControlMoveJoystick::DragValue, 0.0f);
    Step();
    EXPECT_FALSE(hud->onMove);

    // A new touch that has not moved yet stands still, whatever the last drag was.
    UITouchDispatcher::FingerDown(1, Centre(stick->gameObject()));
    const glm::vec3 still = PlayerAt();
    RunFor(0.5);
    EXPECT_FALSE(hud->onMove);
    EXPECT_NEAR(glm::length(PlayerAt() - still), 0.0f, 0.05f);
    UITouchDispatcher::FingerUp(1, Centre(stick->gameObject()));
}

TEST_F(TouchControlsTest, ThirdLayoutsFireButtonFollowsTheThumbOnTheLookArea) {
    ASSERT_TRUE(Battle(Layout::UI3));
    engine::GameObject* look = Button("DirectionZone");
    engine::GameObject* fire = Button("DirectionZone/Fire");
    ASSERT_TRUE(look && fire);
    // The look area's origin is the lower right corner of the screen.
    const glm::vec2 corner(1280, 0);
    struct Case {
        glm::vec2 touch;  // from the corner
        glm::vec2 fire;   // where the button lands, from the corner
    };
    // The second touch lies outside the button's range and is held at its edge: -580 becomes -500
    // and 500 becomes 360. The other two are inside and are taken as they are.
    for (Case c : {Case{{-300, 200}, {-300, 200}}, Case{{-580, 500}, {-500, 360}}, Case{{-40, 30}, {-40, 30}}}) {
        SCOPED_TRACE(c.touch.x);
        UITouchDispatcher::FingerDown(5, corner + c.touch);
        // The press belongs to what lay under the finger before the button jumped there. Each
        // touch must therefore keep clear of the button's previous place, or it would press the
        // button and fire.
        EXPECT_EQ(UITouchDispatcher::PressedObject(5), look);
        EXPECT_EQ(glm::vec2(fire->transform()->localPosition), c.fire);
        UITouchDispatcher::FingerUp(5, corner + c.touch);
    }
    // A drag over the look area carries the button along; the next touch there lands on it.
    UITouchDispatcher::FingerDown(5, corner + glm::vec2(-300, 100));
    UITouchDispatcher::FingerMove(5, corner + glm::vec2(-250, 150));
    EXPECT_EQ(glm::vec2(fire->transform()->localPosition), glm::vec2(-250, 150));
    UITouchDispatcher::FingerUp(5, corner + glm::vec2(-250, 150));
    UITouchDispatcher::FingerDown(6, corner + glm::vec2(-250, 150));
    EXPECT_EQ(UITouchDispatcher::PressedObject(6), fire);
    EXPECT_TRUE(weapon->isFire);
    // A drag that began on the button moves it just as one on the bare look area does, and the
    // shot goes on until the finger lifts.
    UITouchDispatcher::FingerMove(6, corner + glm::vec2(-200, 120));
    EXPECT_EQ(glm::vec2(fire->transform()->localPosition), glm::vec2(-200, 120));
    UITouchDispatcher::FingerUp(6, corner + glm::vec2(-200, 120));
    EXPECT_FALSE(weapon->isFire);
}

TEST_F(TouchControlsTest, ChoosingAnotherLayoutInTheOptionsSwitchesAtOnce) {
    ASSERT_TRUE(Battle(Layout::UI1));
    // Kept because nowControlUI points to another layout after the switch.
    game::ControlUI* first = hud->nowControlUI;
    // Mid-walk and firing: the old layout must not keep the player walking or shooting.
    UITouchDispatcher::FingerDown(1, Centre(hud->joystick->gameObject()));
    UITouchDispatcher::FingerMove(1, Centre(hud->joystick->gameObject()) + glm::vec2(0, 80));
    UITouchDispatcher::FingerDown(2, Centre(Button("Anchor BottomRight/Fire")));
    Step();
    ASSERT_TRUE(hud->onMove);
    ASSERT_TRUE(weapon->isFire);

    auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Popup Option");
    ASSERT_TRUE(prefab);
    auto* options = prefab->Instantiate(hud->transform())->GetComponent<game::UIBalance>();
    // Ties the popup to this battle's HUD, so it has to come before the new choice is made.
    options->SetupInGame(hud);
    options->controlUI->SetValue("UI3");
    EXPECT_EQ(BalanceManager::instance().nowUI, Layout::UI3);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(hud->nowControlUI, hud->ControlUIArray[2]);
    EXPECT_TRUE(hud->nowControlUI->gameObject()->activeInHierarchy());
    EXPECT_EQ(hud->joystick, hud->nowControlUI->joystick);
    // Neither finger has been lifted and no frame has run since the choice, so it is the switch
    // itself that ends the walk and the fire. TearDown clears the two touches.
    EXPECT_FALSE(hud->onMove);
    EXPECT_FALSE(weapon->isFire);
    EXPECT_TRUE(options->controlUI_Images[2]->activeSelf());
    EXPECT_FALSE(options->controlUI_Images[0]->activeSelf());
}

}  // namespace

namespace {

TEST_F(TouchControlsTest, LettingGoOfASnipersZoomTakesOneShotUnlessTheScopeWasRefused) {
    // Equipped before the battle loads, since Battle picks up the weapon the player enters with.
    game::UserInfo::instance().SetEquippedWeapon("SR_A01");
    ASSERT_TRUE(Battle(Layout::UI1));
    game::CharacterWeaponData* data = weapon->GetCurrentWeapon();
    ASSERT_TRUE(data && data->weaponData->isSR());
    engine::GameObject* zoom = Button("Anchor BottomRight/Zoom");
    engine::Camera* view = weapon->firstPersonCamera.Get();
    ASSERT_TRUE(view);

    const int loaded = data->bullet;
    UITouchDispatcher::FingerDown(3, Centre(zoom));
    EXPECT_TRUE(hud->IsZoom());
    EXPECT_FALSE(view->isActiveAndEnabled());  // the weapon view stops drawing behind the scope
    RunFor(0.5);
    EXPECT_EQ(data->bullet, loaded);
    UITouchDispatcher::FingerUp(3, Centre(zoom));
    EXPECT_FALSE(hud->IsZoom());
    EXPECT_TRUE(view->isActiveAndEnabled());
    // The scope drops at the release itself, while the shot is given time to be taken before the
    // round is counted.
    RunFor(1.5);
    EXPECT_EQ(data->bullet, loaded - 1);

    // Refused inside the rifle's fire interval: neither press nor release does anything.
    weapon->lastFireTime = engine::Time::realtimeSinceStartup;
    UITouchDispatcher::FingerDown(3, Centre(zoom));
    EXPECT_FALSE(hud->IsZoom());
    EXPECT_TRUE(view->isActiveAndEnabled());
    UITouchDispatcher::FingerUp(3, Centre(zoom));
    RunFor(1.5);
    // Still one below the loaded count: the first release took its shot and the refused one added
    // none.
    EXPECT_EQ(data->bullet, loaded - 1);
}

}  // namespace
