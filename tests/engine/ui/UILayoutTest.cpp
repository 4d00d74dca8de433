/*
 * Checks how UI elements are placed and turned into draw lists, and how a scroll view moves its
 * content. The layout tests set a screen size or build a hierarchy, run a frame or call
 * Reposition, then compare positions or the quads meant for the renderer. The scroll tests share a
 * fixture of five pages: touches move the panel while its clip region shifts the other way, and
 * the frames run by Step and RunFor carry out gliding, centring and springing back. The expected
 * numbers follow from the sizes set in each test and must be worked out again when those change.
 */
#include <string>
#include <vector>

#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBounds.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

class UILayoutTest : public testing_support::UITest {};

TEST_F(UILayoutTest, ScreenAndUIConversionFollowTheActiveHeight) {
    // 1920×1080 with an active height of 720: 2/3 of a unit per pixel, centre at (960, 540).
    UIRoot::SetScreenSize(1920, 1080);
    // 1260 is 300 pixels right of the centre, and 300 * 2/3 = 200 units. The next line goes the
    // other way and must land on the same pixel.
    EXPECT_EQ(root->ScreenToUI({1260, 540}), glm::vec2(200, 0));
    EXPECT_EQ(root->UIToScreen({200, 0}), glm::vec2(1260, 540));
    EXPECT_FLOAT_EQ(root->uiWidth(), 1280);
    UIRoot::SetScreenSize(2400, 1080);
    // 2400 * 720 / 1080 = 1600: a wider screen shows more units across while the height stays at
    // 720. The tolerance allows for 2/3 not being exact in floating point.
    EXPECT_NEAR(root->uiWidth(), 1600, 1e-3);
}

TEST_F(UILayoutTest, AnchorKeepsCornersAtAnyAspectRatio) {
    auto* go = GameObject::Create("Anchor BottomLeft", rootObject->transform());
    auto* a = go->AddComponent<UIAnchor>();
    a->side = UIAnchor::Side::BottomLeft;
    auto* tr = GameObject::Create("Anchor TopRight", rootObject->transform())->AddComponent<UIAnchor>();
    tr->side = UIAnchor::Side::TopRight;
    // Narrower than 16:9 the root grows taller instead, keeping the 1280 units the screens are made for.
    for (auto [w, h, halfWidth, halfHeight] :
         {std::tuple{1280, 720, 640.0f, 360.0f}, {2400, 1080, 800.0f, 360.0f}, {960, 720, 640.0f, 480.0f}}) {
        // At 960x720 a height of 720 units would leave just 960 across, so the width is held at
        // 1280 and the height becomes 1280 * 720 / 960 = 960, half of it 480.
        UIRoot::SetScreenSize(w, h);
        // The anchors pick up the new screen size when a frame runs, so their positions are read
        // after it.
        Step();
        EXPECT_NEAR(go->transform()->localPosition.x, -halfWidth, 1e-3);
        EXPECT_NEAR(go->transform()->localPosition.y, -halfHeight, 1e-3);
        EXPECT_NEAR(tr->transform()->localPosition.x, halfWidth, 1e-3);
        EXPECT_NEAR(tr->transform()->localPosition.y, halfHeight, 1e-3);
    }
}

TEST_F(UILayoutTest, DrawOrderIsPanelDepthThenWidgetDepthAndAlphaMultiplies) {
    // Only "icon" is given a size, for the MakePixelPerfect check. The other sprite names are not
    // defined here and still have to produce quads.
    UIAtlas::Define("Main").AddSprite("icon", 64, 32);
    auto* back = MakePanel("Back", 0);
    auto* front = MakePanel("Front", 2);
    // Uses the widget's name as its sprite name, so that each quad can be recognised in the draw
    // list.
    auto make = [&](const char* name, UIPanel* p, int depth) {
        auto* s = MakeWidget<UISprite>(name, p->transform(), {0, 0}, 10, 10, depth);
        s->atlas = "Main";
        s->spriteName = name;
        return s;
    };
    // The front panel's sprites are made first and in reverse depth order, so creation order
    // cannot produce the expected result by accident.
    make("f1", front, 1);
    make("f0", front, 0);
    auto* parent = make("b5", back, 5);
    parent->color.a = 0.5f;
    // A child with a lower depth than its parent: b1 is drawn before b5, because depth within the
    // panel decides and not the hierarchy.
    auto* child = MakeWidget<UISprite>("b1", parent->transform(), {0, 0}, 10, 10, 1);
    child->atlas = "Main";
    child->spriteName = "b1";
    child->color.a = 0.5f;
    // Fully transparent, so it must be missing from the order below although it has the highest
    // depth.
    make("hidden", back, 9)->color.a = 0;

    UIDrawList list;
    UIRoot::BuildDrawList(list, 1280, 720);
    std::vector<std::string> order;
    // Commands give the drawing order and each holds an index into quads, so the names are read
    // through them.
    for (const UIDrawCommand& c : list.commands) order.emplace_back(list.quads[c.index].sprite);
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "b5", "f0", "f1"}));
    // b1's own alpha of 0.5 times its parent's 0.5.
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.25f);

    // MakePixelPerfect takes the atlas size.
    child->spriteName = "icon";
    child->MakePixelPerfect();
    EXPECT_EQ(child->width, 64);
    EXPECT_EQ(child->height, 32);
    // Atlases are registered globally and would otherwise stay defined for tests that run later.
    UIAtlas::ClearAll();
}

TEST_F(UILayoutTest, QuadsCarryFillClipAndRotationForTheRenderer) {
    UIRoot::SetScreenSize(1920, 1080);  // 1.5 pixels per unit
    auto* p = MakePanel("Clip", 1);
    p->clipping = UIPanel::Clipping::SoftClip;
    // Centre and size: a window 200 by 100 units around the panel's origin, which becomes 300 by
    // 150 pixels.
    p->baseClipRegion = {0, 0, 200, 100};
    auto* s = MakeWidget<UISprite>("Gauge", p->transform(), {100, 0}, 40, 20);
    s->atlas = "Main";
    s->spriteName = "gauge";
    s->type = UISprite::Type::Filled;
    s->fillDirection = UIFillType::Radial360;
    s->fillAmount = 0.3f;
    s->transform()->SetLocalEulerAngles({0, 0, 90});
    UIDrawList list;
    UIRoot::BuildDrawList(list, 1920, 1080);
    ASSERT_EQ(list.quads.size(), 1u);
    const UIDrawQuad& q = list.quads[0];
    EXPECT_EQ(q.fill, UIFillType::Radial360);
    EXPECT_FLOAT_EQ(q.fillAmount, 0.3f);
    // The turn travels beside the rectangle, which stays unrotated: its width is still 40 * 1.5 =
    // 60 pixels, not the 30 that the sprite covers across once turned.
    EXPECT_NEAR(q.rotation, 90, 1e-3);
    // The sprite's centre is 100 units, or 150 pixels, right of the middle of the screen; half its
    // width of 60 is taken off to reach the left edge, 1080.
    EXPECT_NEAR(q.rect.x, 960 + 150 - 30, 1e-3);
    EXPECT_NEAR(q.rect.width, 60, 1e-3);
    ASSERT_TRUE(q.clipped);
    EXPECT_NEAR(q.clip.x, 960 - 150, 1e-3);
    EXPECT_NEAR(q.clip.width, 300, 1e-3);
    EXPECT_NEAR(q.clip.height, 150, 1e-3);
    s->fillAmount = 0;  // nothing left to draw
    // The same list is filled again, so it also has to drop the quad from the first build.
    UIRoot::BuildDrawList(list, 1920, 1080);
    EXPECT_TRUE(list.quads.empty());
}

TEST_F(UILayoutTest, GridAndTablePlaceChildrenInOrder) {
    auto* g = GameObject::Create("Grid", rootObject->transform());
    // Created out of order so that the alphabetic sorting has something to do.
    for (const char* n : {"003", "001", "002", "004"}) MakeWidget(n, g->transform(), {0, 0}, 50, 50);
    auto* grid = g->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 60;
    // Two to a row: 003 starts the second row, one cell height of 60 further down, as y points up.
    grid->maxPerLine = 2;
    grid->sorting = UIGrid::Sorting::Alphabetic;
    grid->Reposition();
    auto pos = [&](const char* n) { return glm::vec2(g->transform()->Find(n)->localPosition); };
    EXPECT_EQ(pos("001"), glm::vec2(0, 0));
    EXPECT_EQ(pos("002"), glm::vec2(100, 0));
    EXPECT_EQ(pos("003"), glm::vec2(0, -60));
    EXPECT_EQ(pos("004"), glm::vec2(100, -60));

    auto* t = GameObject::Create("Table", rootObject->transform());
    MakeWidget("a", t->transform(), {0, 0}, 40, 20);  // centred pivots: bounds -20..20, -10..10
    MakeWidget("b", t->transform(), {0, 0}, 60, 30);
    MakeWidget("c", t->transform(), {0, 0}, 10, 10);
    auto* table = t->AddComponent<UITable>();
    table->columns = 2;
    // Each cell is laid out by its top-left corner, so a, 40 by 20 around its centre, ends up
    // centred at (20, -10). A column is as wide as its widest cell and a row as high as its
    // tallest.
    table->Reposition();
    auto tpos = [&](const char* n) { return glm::vec2(t->transform()->Find(n)->localPosition); };
    EXPECT_EQ(tpos("a"), glm::vec2(20, -10));
    EXPECT_EQ(tpos("b"), glm::vec2(40 + 30, -15));  // after column 0's width of 40
    EXPECT_EQ(tpos("c"), glm::vec2(5, -30 - 5));    // below row 0's height of 30
}

TEST_F(UILayoutTest, ListRebuiltInOneFrameLeavesNoGapForTheOldItems) {
    // A page clears its list and fills it again in the same frame, then lays it out.
    auto* g = GameObject::Create("Grid", rootObject->transform());
    std::vector<GameObject*> old;
    for (int i = 0; i < 3; ++i) old.push_back(MakeWidget("Old", g->transform(), {0, 0}, 50, 50)->gameObject());
    auto* grid = g->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    // No frame runs between this and Reposition, so the grid itself has to pass over items already
    // marked for destruction. Counting them would start New0 after three cells instead of at 0.
    for (GameObject* o : old) Object::Destroy(o);
    auto* first = MakeWidget("New0", g->transform(), {0, 0}, 50, 50);
    auto* second = MakeWidget("New1", g->transform(), {0, 0}, 50, 50);
    grid->Reposition();
    EXPECT_EQ(first->transform()->localPosition.x, 0);
    EXPECT_EQ(second->transform()->localPosition.x, 100);
    // Nor do the old items count towards the list's extent.
    UIBounds b = UIBounds::OfWidgets(g->transform(), g->transform());
    // Half a 50-unit item beyond the cell positions 0 and 100 on either side gives -25 to 125.
    EXPECT_EQ(b.min.x, -25);
    EXPECT_EQ(b.max.x, 125);

    auto* t = GameObject::Create("Table", rootObject->transform());
    // Much larger than the cell that stays: counting it would widen the column and heighten the
    // row, and the new cell would not be held to its own 40 by 20.
    Object::Destroy(MakeWidget("Old", t->transform(), {0, 0}, 300, 300)->gameObject());
    auto* cell = MakeWidget("New", t->transform(), {0, 0}, 40, 20);
    t->AddComponent<UITable>()->Reposition();
    EXPECT_EQ(glm::vec2(cell->transform()->localPosition), glm::vec2(20, -10));
}

// A horizontal list of five 200-unit pages in a 200-unit window.
class UIScrollTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        panel = MakePanel("Scroll View", 1);
        panel->clipping = UIPanel::Clipping::SoftClip;
        panel->baseClipRegion = {0, 0, 200, 200};
        view = panel->gameObject()->AddComponent<UIScrollView>();
        view->movement = UIScrollView::Movement::Horizontal;
        auto* g = GameObject::Create("Grid", panel->transform());
        for (int i = 0; i < 5; ++i) {
            auto* page = MakeWidget(std::to_string(i), g->transform(), {0, 0}, 200, 200);
            // Touches land on the pages, so each page needs this component to hand the drag on to
            // the scroll view.
            page->gameObject()->AddComponent<UIDragScrollView>();
        }
        grid = g->AddComponent<UIGrid>();
        // As wide as the window, so page i lies at 200 * i and is centred when ContentX() is -200
        // * i.
        grid->cellWidth = 200;
        grid->Reposition();
        centre = g->AddComponent<UICenterOnChild>();
        Step();
    }
    // Scrolling moves the panel itself, so its local x tells how far the list has gone: 0 at the
    // first page, negative further on.
    float ContentX() { return panel->transform()->localPosition.x; }
    UIPanel* panel = nullptr;
    UIScrollView* view = nullptr;
    UIGrid* grid = nullptr;
    UICenterOnChild* centre = nullptr;
};

TEST_F(UIScrollTest, DragMovesContentWhileTheWindowStays) {
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    UITouchDispatcher::FingerMove(0, Px({-150, 30}));  // vertical part ignored
    EXPECT_FLOAT_EQ(ContentX(), -150);
    // The clip region moves against the panel by the same amount. Changing one without the other
    // would carry the window across the screen.
    EXPECT_FLOAT_EQ(panel->clipOffset.x, 150);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition.y, 0);
    // The window's screen rectangle did not move.
    UIRect clip = panel->ScreenClipRect(*root);
    // The middle of the screen at 640 less half of the 200-unit window, at one pixel per unit.
    EXPECT_FLOAT_EQ(clip.x, 540);
    UITouchDispatcher::FingerUp(0, Px({-150, 30}));
}

TEST_F(UIScrollTest, ReleaseCentresTheNearestPageAndReportsIt) {
    std::vector<std::string> centred;
    int finished = 0;
    centre->onCenter = [&](GameObject* go) { centred.push_back(go->name); };
    centre->onFinished = [&] { ++finished; };
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    UITouchDispatcher::FingerMove(0, Px({-330, 0}));  // page 2 is nearest the centre (at 400 - 330 = 70)
    UITouchDispatcher::FingerUp(0, Px({-330, 0}));
    // Releasing the finger only starts the move to the page; it takes frames to arrive, and
    // onFinished is expected once by then.
    RunFor(2);
    EXPECT_EQ(centred, (std::vector<std::string>{"2"}));
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(ContentX(), -400, 0.5f);
    ASSERT_NE(centre->centeredObject(), nullptr);
    EXPECT_EQ(centre->centeredObject()->name, "2");

    // Centring can also be asked for by code: page 4 lies at 4 * 200 = 800, so the content goes to
    // -800.
    centre->CenterOn(grid->transform()->Find("4"));
    RunFor(2);
    EXPECT_NEAR(ContentX(), -800, 0.5f);
}

TEST_F(UIScrollTest, FlickGlidesOnAndStopsInsideTheList) {
    // Centring would pull the list to a page after the release and hide the free glide tested
    // here.
    centre->SetEnabled(false);
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    // A frame after each 40-unit move spreads the drag over time, which gives the list a speed to
    // keep when the finger lifts.
    for (int i = 1; i <= 5; ++i) {
        UITouchDispatcher::FingerMove(0, Px({-40.0f * float(i), 0}));
        Step();
    }
    UITouchDispatcher::FingerUp(0, Px({-200, 0}));
    float atRelease = ContentX();
    Step();
    EXPECT_LT(ContentX(), atRelease - 10);  // still moving after the finger left
    RunFor(3);
    EXPECT_FALSE(view->isGliding());
    float x = ContentX();
    EXPECT_LT(x, atRelease);
    // -800 shows the last page; the extra half unit is tolerance.
    EXPECT_GE(x, -800.5f);  // never past the last page
    // Another second without a touch shows that the list has really come to rest and does not
    // creep.
    RunFor(1);
    EXPECT_FLOAT_EQ(ContentX(), x);

    // Without a drag effect the same kind of release must leave the content exactly where the
    // finger left it.
    view->dragEffect = UIScrollView::DragEffect::None;
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    UITouchDispatcher::FingerMove(0, Px({-40, 0}));
    UITouchDispatcher::FingerUp(0, Px({-40, 0}));
    float stopped = ContentX();
    RunFor(1);
    EXPECT_FLOAT_EQ(ContentX(), stopped);
}

TEST_F(UIScrollTest, OverDragSpringsBackAndResetPositionShowsTheStart) {
    // Lets the list return inside its limits after the release; centring is switched off next so
    // that it cannot be what brings the content back.
    view->restrictWithinPanel = true;
    centre->SetEnabled(false);
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    UITouchDispatcher::FingerMove(0, Px({120, 0}));  // past the left edge
    UITouchDispatcher::FingerUp(0, Px({120, 0}));
    RunFor(2);
    EXPECT_NEAR(ContentX(), 0, 0.5f);

    // Moves the content by code to a place between two pages. No frame runs before the checks, so
    // ResetPosition has to restore the position and the clip offset at once.
    view->MoveRelative({-555, 0, 0});
    view->ResetPosition();
    EXPECT_NEAR(ContentX(), 0, 1e-3);
    EXPECT_NEAR(panel->clipOffset.x, 0, 1e-3);
}

TEST_F(UIScrollTest, ItemRemovedUnderTheFingerStillReleasesTheList) {
    // The list is rebuilt (or an item hidden) while a finger drags it past its start: the finger's
    // release can no longer reach the item, yet the list must let go and spring back inside.
    int finished = 0;
    view->onDragFinished.Add([&] { ++finished; });
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        // Page 0 on the first pass. On the second it has been destroyed, so page 1 is now the
        // first child and, with the list resting at -200, also the one under the finger.
        GameObject* first = grid->transform()->children()[0]->gameObject();
        UITouchDispatcher::FingerDown(0, Px({0, 0}));
        UITouchDispatcher::FingerMove(0, Px({120, 0}));
        if (destroy)
            Object::Destroy(first);
        else
            first->SetActive(false);
        // The finger is still down: this frame is where the view must find that the dragged item
        // is gone and end the drag by itself.
        Step();
        EXPECT_FALSE(view->isDragging());
        UITouchDispatcher::FingerUp(0, Px({120, 0}));
        // The grid is not laid out again, so the remaining pages keep their places: with page 0
        // gone the list starts at 200, and with page 1 hidden as well at 400, hence -200 and then
        // -400.
        RunFor(2);
        // The first remaining page sits in the window.
        EXPECT_NEAR(ContentX(), destroy ? -200 : -400, 0.5f);
    }
    // One end of drag per pass: the late FingerUp must not report it a second time.
    EXPECT_EQ(finished, 2);

    // The whole list hidden mid-drag (the page closes): shown again, it is not held by anyone.
    int started = 0;
    // Added after the two passes above, so it counts just the two drags that follow.
    view->onDragStarted.Add([&] { ++started; });
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    UITouchDispatcher::FingerMove(0, Px({-60, 0}));
    // Hidden before the finger lifts, so the release comes while the list is inactive. The drag
    // has to be dropped all the same, and no frame runs before that is checked.
    panel->gameObject()->SetActive(false);
    UITouchDispatcher::FingerUp(0, Px({-60, 0}));
    panel->gameObject()->SetActive(true);
    EXPECT_FALSE(view->isDragging());
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    UITouchDispatcher::FingerMove(0, Px({-60, 0}));
    UITouchDispatcher::FingerUp(0, Px({-60, 0}));
    // The second drag counts as a new one, which it could not if the list still believed it was
    // held from the first.
    EXPECT_EQ(started, 2);
}

TEST_F(UIScrollTest, CentringCallbacksMayReplaceThemselves) {
    std::vector<std::string> seen;
    // Captures too large to sit inside the function object: freed when it is replaced.
    std::string centred = "centred once, long enough to live on the heap";
    // The callback clears the member that holds it and then reads its captures seen and centred.
    // Whoever calls it must therefore keep the function object alive until the call returns, for
    // example by calling a copy.
    centre->onCenter = [this, &seen, centred](GameObject* go) {
        centre->onCenter = nullptr;
        seen.push_back(centred + " " + go->name);
    };
    std::string done = "finished once, long enough to live on the heap";
    // The same with a replacement instead of nullptr: the new function must not run for the
    // current centring, but must for the next.
    centre->onFinished = [this, &seen, done] {
        centre->onFinished = [&seen] { seen.push_back("finished again"); };
        seen.push_back(done);
    };
    centre->CenterOn(grid->transform()->Find("1"));
    RunFor(2);
    centre->CenterOn(grid->transform()->Find("2"));
    RunFor(2);
    // The first centring adds two entries. The second adds only "finished again", as onCenter is
    // empty by then and an empty callback has to be skipped.
    EXPECT_EQ(seen, (std::vector<std::string>{centred + " 1", done, "finished again"}));
    EXPECT_NEAR(ContentX(), -400, 0.5f);
}

}  // namespace
