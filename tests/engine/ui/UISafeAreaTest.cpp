#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIFitInSafeArea.h"
#include "engine/ui/UISafeArea.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

class UISafeAreaTest : public testing_support::UITest {
protected:
    void TearDown() override {
        UISafeArea::insets = {};
        UIRoot::SetUIScale(1.0f);
        UIRoot::SetScreenSize(1280, 720);
        UITest::TearDown();
    }
    UIAnchor* MakeAnchor(UIAnchor::Side side, glm::vec2 offset = {0, 0}) {
        auto* a = GameObject::Create("Anchor", rootObject->transform())->AddComponent<UIAnchor>();
        a->side = side;
        a->offset = offset;
        return a;
    }
    static glm::vec2 At(const UIAnchor* a) { return glm::vec2(a->transform()->localPosition); }
};

// Anchors keep to the safe area: the screen less the platform's insets, given in pixels and so
// worth more units on a screen with fewer pixels per unit.
TEST_F(UISafeAreaTest, AnchorsKeepInsideTheInsets) {
    UIAnchor* bottomLeft = MakeAnchor(UIAnchor::Side::BottomLeft, {10, 10});
    UIAnchor* topRight = MakeAnchor(UIAnchor::Side::TopRight);
    UIAnchor* centre = MakeAnchor(UIAnchor::Side::Center);
    struct Case {
        int width, height;
        UIScreenInsets insets;
        glm::vec2 bottomLeft, topRight, centre;
    } cases[] = {
        {1280, 720, {}, {-630, -350}, {640, 360}, {0, 0}},
        {1280, 720, {40, 20, 0, 0}, {-590, -350}, {640, 340}, {20, -10}},
        // Two pixels a unit: the same insets are half as many units.
        {2560, 1440, {40, 20, 0, 60}, {-610, -320}, {640, 350}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        UIRoot::SetScreenSize(c.width, c.height);
        UISafeArea::insets = c.insets;
        Step();
        EXPECT_EQ(At(bottomLeft), c.bottomLeft);
        EXPECT_EQ(At(topRight), c.topRight);
        EXPECT_EQ(At(centre), c.centre);
    }
}

// An anchor's offset for a range of shapes replaces its own only within that range.
TEST_F(UISafeAreaTest, ShapeOffsetsApplyWithinTheirAspectRange) {
    UIAnchor* a = MakeAnchor(UIAnchor::Side::BottomRight, {-500, 300});
    a->shapeOffsets = {{0.0f, 1.7f, {-300, 500}}, {2.0f, 100.0f, {-480, 300}}};
    struct Case {
        int width, height;
        glm::vec2 at;
    } cases[] = {{1280, 720, {140, -60}}, {1920, 1080, {140, -60}}, {1024, 768, {340, 20}},
                 {1280, 800, {340, 100}}, {1680, 720, {360, -60}},  {1800, 900, {240, -60}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width * 10000 + c.height);
        UIRoot::SetScreenSize(c.width, c.height);
        Step();
        EXPECT_NEAR(At(a).x, c.at.x, 1e-3);
        EXPECT_NEAR(At(a).y, c.at.y, 1e-3);
    }
}

// A popup bigger than the safe area shrinks evenly to fit with its margin; a scrolled view
// counts by its window, not by the content behind it; one that fits stays at full size.
TEST_F(UISafeAreaTest, PopupsShrinkToFitByWhatTheyShow) {
    GameObject* popup = GameObject::Create("Popup", rootObject->transform());
    auto* fit = popup->AddComponent<UIFitInSafeArea>();
    MakeWidget("Frame", popup->transform(), {0, 0}, 1000, 600);
    UIPanel* view = MakePanel("View", 1, popup->transform());
    view->clipping = UIPanel::Clipping::SoftClip;
    view->baseClipRegion = {0, 0, 800, 400};
    MakeWidget("Pages", view->transform(), {0, 0}, 4000, 300);
    // Scrolled a page on: the panel moved left, its window back right by the clip offset.
    view->transform()->localPosition.x = -800;
    view->clipOffset = {800, 0};

    struct Case {
        int width, height;
        float scale, expected;
    } cases[] = {
        {1280, 720, 1.0f, 1.0f},
        {1280, 720, 0.75f, 1.0f},
        // 853 x 480 units: the height decides, (240 - 8) / 300.
        {1280, 720, 1.5f, 232.0f / 300.0f},
        // 853 x 640 units at 4:3 and 1.5: the width decides, (426.7 - 8) / 500.
        {1024, 768, 1.5f, (1024.0f * 640.0f / 768.0f * 0.5f - 8.0f) / 500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        UIRoot::SetScreenSize(c.width, c.height);
        UIRoot::SetUIScale(c.scale);
        Step();
        EXPECT_NEAR(fit->transform()->localScale.x, c.expected, 1e-3);
        EXPECT_FLOAT_EQ(fit->transform()->localScale.y, fit->transform()->localScale.x);
    }
}

}  // namespace
