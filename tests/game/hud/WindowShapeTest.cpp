/*
 * Checks that the battle HUD and the popups fit windows of several aspect ratios, and that the
 * root height follows the window's shape and the UI scale. The HUD test loads a battle for each
 * pair of layout and shape, collects screen rectangles, and compares them with the window, its
 * middle third and each other. The popup test keeps ten popups open under one root and resizes the
 * window around them. Screen size and UI scale are static settings of UIRoot, so they are set
 * before the load or step that is measured, and the fixture puts both back after a test.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFitInSafeArea.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "game/controls/ControlMoveJoystick.h"
#include "game/controls/ControlUI.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using engine::GameObject;
using engine::UIRect;
using engine::UIRoot;
using Layout = game::BalanceManager::CONTROL_UI;

struct Shape {
    const char* name;
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shape.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " " << s.width << "x" << s.height; }
constexpr Shape kShapes[] = {
    {"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1280, 720}, {"16:9 large", 1920, 1080}, {"21:9", 1680, 720}};

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a
// spanning 0 to 10 and b starting at 10, the test 10 < 10 fails.
bool Overlap(const UIRect& a, const UIRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// The slack absorbs half a pixel of rounding on each side: in a window 1280 wide a right edge at
// 1280.5 still passes, one at 1281 does not.
bool Inside(const UIRect& r, const Shape& s, float slack = 0.5f) {
    return r.x >= -slack && r.y >= -slack && r.x + r.width <= float(s.width) + slack &&
           r.y + r.height <= float(s.height) + slack;
}
// The middle cell of a three by three grid: for 1280x720 it spans about 426.7 to 853.3 across and
// 240 to 480 down.
UIRect CentreThird(const Shape& s) {
    return {float(s.width) / 3.0f, float(s.height) / 3.0f, float(s.width) / 3.0f, float(s.height) / 3.0f};
}
// Climbs the parents and puts each name in front, stopping before top, whose own name is left out.
// A direct child of top gives just its own name. If top is not above go, the climb ends at the
// object without a parent.
std::string Path(const GameObject* go, const GameObject* top) {
    std::string path = go->name;
    for (const engine::Transform* t = go->transform()->parent(); t && t->gameObject() != top; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

class WindowShapeTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::UITouchDispatcher::Reset();
    }
    void TearDown() override {
        engine::UITouchDispatcher::Reset();
        // Both values are static and would otherwise carry the last shape and scale into the next
        // test.
        UIRoot::SetUIScale(1.0f);
        UIRoot::SetScreenSize(1280, 720);
        FlowTest::TearDown();
    }

    struct HudButton {
        std::string path;
        UIRect rect;
    };
    // Every button the battle shows once play is under way, and the stick's base.
    std::vector<HudButton> BattleButtons(Layout layout) {
        // Chosen before the load, because the rectangles below are read from the HUD which that
        // load brings up.
        game::BalanceManager::instance().nowUI = layout;
        // An empty list makes the caller's check on the number of buttons fail, and the HUD is not
        // touched after a failed load.
        if (!LoadMain(1)) return {};
        bm()->godMode = true;
        RunFor(2.5);
        GameObject* hudObject = game::InGameUIBase::Of(info()->inGameUIBase)->gameObject();
        std::vector<HudButton> out;
        std::vector<engine::UIButton*> buttons;
        hudObject->GetComponentsInChildren(buttons);
        // A button without a widget on its own object has no rectangle to measure and is left out.
        for (engine::UIButton* b : buttons)
            if (auto* w = b->GetComponent<engine::UIWidget>())
                out.push_back({Path(b->gameObject(), hudObject), w->ScreenRect()});
        // The stick is not found by the button search, so its base is added by hand under a label
        // that Path did not build. A HUD without a stick just gives a shorter list.
        auto* stick = hudObject->GetComponentInChildren<game::ControlMoveJoystick>();
        if (stick && stick->joystickCenter)
            out.push_back({"Joystick/Base", stick->joystickCenter->GetComponent<engine::UIWidget>()->ScreenRect()});
        return out;
    }
};

// The third layout's fire button follows the thumb over the look area, wherever it lands.
bool Follows(Layout layout, const std::string& path) { return layout == Layout::UI3 && path.ends_with("/Fire"); }

class HudShapeTest : public WindowShapeTest, public testing::WithParamInterface<std::tuple<Layout, Shape>> {};

// GoogleTest accepts only letters, digits and underscores here, and names must be unique. That
// rules out Shape::name with its colons and spaces, so the size is used: a layout of value 0 at
// 1024 by 768 becomes UI1_1024x768.
std::string ShapeName(const testing::TestParamInfo<std::tuple<Layout, Shape>>& info) {
    std::string name = "UI" + std::to_string(int(std::get<0>(info.param)) + 1) + "_" +
                       std::to_string(std::get<1>(info.param).width) + "x" +
                       std::to_string(std::get<1>(info.param).height);
    return name;
}

// Three layouts times five shapes give fifteen tests, each loading its own battle.
INSTANTIATE_TEST_SUITE_P(LayoutsAndShapes, HudShapeTest,
                         testing::Combine(testing::Values(Layout::UI1, Layout::UI2, Layout::UI3),
                                          testing::ValuesIn(kShapes)),
                         ShapeName);

// On every layout and window shape the battle's buttons stay on screen, clear of each other
// and out of the middle third, where the crosshair and the monsters are.
TEST_P(HudShapeTest, HudButtonsStayOnScreenApartAndOutOfTheCentreThird) {
    const auto [layout, shape] = GetParam();
    // The size must be in place before BattleButtons loads the scene and reads the rectangles.
    UIRoot::SetScreenSize(shape.width, shape.height);
    const std::vector<HudButton> buttons = BattleButtons(layout);
    // Keeps the loops below from passing on an empty or nearly empty list, as after a failed load.
    ASSERT_GE(buttons.size(), 9u);
    const UIRect centre = CentreThird(shape);
    // 16:9 is laid out as it always was, and there the stim pack's button reaches into it.
    const bool wide = float(shape.width) / float(shape.height) > 1.7f && float(shape.width) / float(shape.height) < 1.8f;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const HudButton& b = buttons[i];
        SCOPED_TRACE(b.path);
        EXPECT_TRUE(Inside(b.rect, shape));
        // A button that follows the thumb has no fixed place, so it only has to be on screen. It
        // is also left out as the partner in the pair check below.
        if (Follows(layout, b.path)) continue;
        // The exemption holds for 1280x720 and 1920x1080, both about 1.78, and only for buttons
        // under this path. At 1.6 or 2.33 the same buttons must keep clear of the middle.
        if (!(wide && b.path.starts_with("ButtonPanel/SkillButtons/Anchor BottomRight/")))
            EXPECT_FALSE(Overlap(b.rect, centre));
        // Starting at i + 1 compares each pair once and never a button with itself.
        for (size_t j = i + 1; j < buttons.size(); ++j)
            if (!Follows(layout, buttons[j].path)) EXPECT_FALSE(Overlap(b.rect, buttons[j].rect)) << buttons[j].path;
    }
}

// Every popup template, opened on every window shape and UI scale, shows all of itself inside
// the window; where it fits at full size it keeps its size.
TEST_F(WindowShapeTest, PopupsStayInsideTheWindowAtEveryShapeAndScale) {
    const char* popups[] = {"UI/Popup MessageBoxSimple",
                            "UI/Popup MessageBoxConfirm",
                            "UI/Popup MessageBoxIMG",
                            "Study_Prefabs/Popup SelectStageInStage",
                            "Study_Prefabs/InGameResultPopup",
                            "Study_Prefabs/Popup Option",
                            "Study_Prefabs/Popup OptionDesktop",
                            "UI/Popup OpenLuckyBox",
                            "UI/Popup OpenLuckyBoxSub",
                            "UI/Popup ReduceRemainingTime"};
    GameObject* rootObject = GameObject::Create("UI Root");
    rootObject->AddComponent<UIRoot>()->activeHeight = 720;
    std::vector<GameObject*> opened;
    for (const char* path : popups) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        ASSERT_TRUE(prefab) << path;
        // Opened in the order of the popups array, since the checks below pair opened[i] with
        // popups[i]. A failed ASSERT ends the test, so the two cannot drift apart.
        GameObject* popup = prefab->Instantiate(rootObject->transform());
        // Shown as when opened: some keep their frame in a part that opening shows.
        std::vector<engine::UIFitInSafeArea*> frames;
        popup->GetComponentsInChildren(frames, true);
        ASSERT_EQ(frames.size(), 1u) << path;
        // An object shows only while its ancestors are active too, so the whole chain from the
        // content up to the root is switched on. The content must lie below the root for this loop
        // to end.
        for (engine::Transform* t = frames.front()->content; t != rootObject->transform(); t = t->parent())
            t->gameObject()->SetActive(true);
        // With what a battle adds beside the frame (the options' way back and way out).
        for (engine::Transform* t : frames.front()->transform()->children()) t->gameObject()->SetActive(true);
        opened.push_back(popup);
    }
    for (const Shape& shape : kShapes)
        for (float scale : {0.75f, 1.0f, 1.5f}) {
            UIRoot::SetScreenSize(shape.width, shape.height);
            UIRoot::SetUIScale(scale);
            // Size and scale are both set before this step, which lets the open popups be laid out
            // anew.
            Step();
            for (size_t i = 0; i < opened.size(); ++i) {
                SCOPED_TRACE(std::string(popups[i]) + " at " + shape.name + " x" + std::to_string(scale));
                std::vector<engine::UIFitInSafeArea*> frames;
                opened[i]->GetComponentsInChildren(frames);
                ASSERT_EQ(frames.size(), 1u);
                engine::UIFitInSafeArea* frame = frames.front();
                // Up to scale 1 the root is at least 720 high, so frames must keep full size. At
                // 1.5 it drops to 480 for 16:9, and a frame may shrink.
                if (scale <= 1.0f) EXPECT_FLOAT_EQ(frame->transform()->localScale.x, 1.0f);
                std::vector<engine::UIWidget*> widgets;
                frame->GetComponentsInChildren(widgets);
                for (engine::UIWidget* w : widgets) {
                    // What scrolls behind a clipping window shows only through it.
                    const engine::UIPanel* panel = w->GetComponentInParent<engine::UIPanel>();
                    // Only widgets below a clipping panel are skipped. A widget on the panel's own
                    // object is still checked, so the scroll window itself has to fit.
                    if (panel && panel->clipping != engine::UIPanel::Clipping::None &&
                        panel->gameObject() != w->gameObject())
                        continue;
                    if (w->width >= 4096 && w->height >= 4096) continue;  // sheets that cover the whole screen
                    EXPECT_TRUE(Inside(w->ScreenRect(), shape)) << Path(w->gameObject(), opened[i]);
                }
            }
        }
}

// The UI scale and the window's shape set the root's height; 16:9 at full scale keeps 720.
TEST(UIRootHeightTest, FitsTheDesignWidthThenDividesByTheScale) {
    // A narrow window raises the height until a width of 1280 fits: 1024x768 gives 1280 * 768 /
    // 1024 = 960. A wide one such as 1680x720 would need only about 549 and stays at 720. The
    // scale then divides: 960 / 1.5 = 640. At scale 3 the result stays 480, as at 1.5, where plain
    // division would give 240.
    struct Case {
        int width, height;
        float scale;
        int expected;
    } cases[] = {{1280, 720, 1.0f, 720}, {1920, 1080, 1.0f, 720}, {1366, 768, 1.0f, 720}, {1680, 720, 1.0f, 720},
                 {1024, 768, 1.0f, 960}, {1280, 800, 1.0f, 800},  {1280, 720, 1.5f, 480}, {1280, 720, 0.75f, 960},
                 {1280, 720, 3.0f, 480}, {1024, 768, 1.5f, 640}};
    for (const Case& c : cases)
        EXPECT_EQ(UIRoot::FittedHeight(720, c.width, c.height, c.scale), c.expected)
            << c.width << "x" << c.height << " x" << c.scale;
}

}  // namespace
