/*
 * Checks that the UI scale kept in PlayerPrefs as a percent reaches the options slider and the UI
 * root's height, and that it changes the stick's reach but not how far the view turns. The scale
 * is static on UIRoot and the fingers are static in UITouchDispatcher, so the fixture resets the
 * fingers before and after each test and the scale after it. The first test works on a popup under
 * a root of its own; the second loads a stage and drags simulated fingers across its HUD.
 */
#include <string>

#include "engine/io/PlayerPrefs.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "game/controls/ControlMoveJoystick.h"
#include "game/controls/ControlUI.h"
#include "game/controls/FPSCamera.h"
#include "game/controls/UIBalance.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/PrefsKey.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using engine::PlayerPrefs;
using engine::UIRoot;
using engine::UITouchDispatcher;
using game::UIBalance;

class UIScaleOptionTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        UITouchDispatcher::Reset();
        // With a 720 pixel screen and an activeHeight of 720, one UI unit is one pixel at scale 1,
        // which keeps the expected numbers below simple.
        UIRoot::SetScreenSize(1280, 720);
    }
    void TearDown() override {
        UITouchDispatcher::Reset();
        UIRoot::SetUIScale(1.0f);
        FlowTest::TearDown();
    }

    // Builds a new root with the popup beneath it, so GetComponentInParent finds the root whose
    // height is checked. Gives nullptr when the prefab does not load.
    UIBalance* Options() {
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<UIRoot>()->activeHeight = 720;
        auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Popup Option");
        return prefab ? prefab->Instantiate(root->transform())->GetComponent<UIBalance>() : nullptr;
    }
};

// The stored percent (snapped to the slider's steps, kept in range) sets the scale and the
// slider; the slider changes the root's height at once and closing stores it.
TEST_F(UIScaleOptionTest, StoredScaleSetsTheSliderAndTheRootHeightAndIsStoredOnClose) {
    // Heights are 720 / scale: 1.25 gives 576 and 0.75 gives 960. The slider runs over 0.75 to
    // 1.5, so 1.25 sits at (1.25 - 0.75) / 0.75 = 2/3. A stored 130 snaps to 125, 900 is held to
    // 150 and -5 to 75.
    struct Case {
        int stored;  // 0: nothing stored
        float scale, slider;
        int height;
    } cases[] = {{0, 1.0f, 1.0f / 3.0f, 720},    {150, 1.5f, 1.0f, 480}, {75, 0.75f, 0.0f, 960},
                 {130, 1.25f, 2.0f / 3.0f, 576}, {900, 1.5f, 1.0f, 480}, {-5, 0.75f, 0.0f, 960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored)
            PlayerPrefs::SetInt(game::PrefsKey::UIScale, c.stored);
        else
            PlayerPrefs::DeleteKey(game::PrefsKey::UIScale);
        UIBalance* options = Options();
        ASSERT_TRUE(options && options->uiScale);
        EXPECT_FLOAT_EQ(UIRoot::uiScale, c.scale);
        EXPECT_NEAR(options->uiScale->value(), c.slider, 1e-4);
        EXPECT_EQ(int(options->GetComponentInParent<UIRoot>()->activeHeight), c.height);
        engine::Object::Destroy(options->transform()->root()->gameObject());
        Step();
    }

    UIBalance* options = Options();
    options->OpenPopup();
    // The last case left -5 stored, so the slider starts at 0 and this is a real change. The scale
    // and height are checked before ClosePopup, apart from the storing.
    options->uiScale->SetValue(1.0f);
    EXPECT_FLOAT_EQ(UIRoot::uiScale, 1.5f);
    EXPECT_EQ(int(options->GetComponentInParent<UIRoot>()->activeHeight), 480);
    options->ClosePopup();
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefsKey::UIScale), 150);
}

// A larger scale makes the stick's reach, measured in UI units, longer on screen; turning the
// view follows the finger in pixels whatever the scale.
TEST_F(UIScaleOptionTest, TheStickScalesWithTheUIAndTurningDoesNot) {
    constexpr float kDrag = 36.0f;  // pixels
    for (float scale : {0.75f, 1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        UIRoot::SetUIScale(scale);
        // Kept equal to the static scale, so the stage sees one value whichever it reads. The
        // three scales are exact in binary, so the cast loses nothing.
        PlayerPrefs::SetInt(game::PrefsKey::UIScale, int(scale * 100.0f));
        ASSERT_TRUE(LoadMain(1));
        bm()->godMode = true;
        RunFor(2.5);
        game::InGameUIBase* hud = game::InGameUIBase::Of(info()->inGameUIBase);
        auto* stick = hud->GetComponentInChildren<game::ControlMoveJoystick>();
        ASSERT_TRUE(stick && stick->joystickCenter);
        const engine::UIRect base = stick->joystickCenter->GetComponent<engine::UIWidget>()->ScreenRect();
        const glm::vec2 at{base.x + base.width * 0.5f, base.y + base.height * 0.5f};
        UITouchDispatcher::FingerDown(1, at);
        UITouchDispatcher::FingerMove(1, at + glm::vec2(kDrag, 0.0f));
        // Root height over screen height. At scale 1.5 that is 480 / 720, so the 36 pixel drag is
        // 24 units; at 0.75 it is 48.
        const float unitsPerPixel = 720.0f / scale / 720.0f;
        EXPECT_NEAR(stick->distance, kDrag * unitsPerPixel, 0.01f);
        UITouchDispatcher::FingerUp(1, at + glm::vec2(kDrag, 0.0f));

        // The look area's top left, clear of the buttons.
        engine::GameObject* look = hud->nowControlUI->transform()->Find("DirectionZone")->gameObject();
        const engine::UIRect zone = look->GetComponent<engine::UIWidget>()->ScreenRect();
        const glm::vec2 from{zone.x + 12.0f, zone.y + 12.0f};
        // Stops the test if another widget covers the point, since the drag would then not reach
        // the look area.
        ASSERT_EQ(UITouchDispatcher::Raycast(from)->gameObject(), look);
        UITouchDispatcher::FingerDown(2, from);
        UITouchDispatcher::FingerMove(2, from + glm::vec2(kDrag, 0.0f));
        EXPECT_EQ(game::FPSCamera::instance()->deltaPosition, glm::vec2(kDrag, 0.0f));
        UITouchDispatcher::FingerUp(2, from + glm::vec2(kDrag, 0.0f));
        Step();
    }
}

}  // namespace
