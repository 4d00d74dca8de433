/*
 * Feeds finger, pointer and back-key input to the touch dispatcher in screen pixels and checks
 * which widget is hit and which messages arrive, in what order. A test places widgets at UI points
 * around the screen centre, turns the same points into pixels with Px, and compares the outcome
 * with Raycast results or a recorded list of strings. The dispatcher is reached through static
 * calls, so presses outlive a single call and the base fixture resets it before and after each
 * test. Where an effect belongs to a later frame, such as the back key, the test calls Step
 * between input and check.
 */
#include <string>
#include <vector>

#include "engine/ui/UIEventListener.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

// Records every touch message an object receives.
struct TouchLog {
    // One list for all attached objects, in order of arrival, so a test can check how the messages
    // of several widgets interleave.
    std::vector<std::string> events;
    // The handlers keep a pointer to this log, so it must stay in place and alive for as long as
    // the object can still receive touches. Drag distances are cut to whole numbers, which loses
    // nothing here because the tests move by whole units.
    void Attach(GameObject* go) {
        auto* l = UIEventListener::Get(go);
        l->onPress.Add([this](GameObject* g, bool down) { events.push_back(g->name + (down ? " down" : " up")); });
        l->onDrag.Add([this](GameObject* g, glm::vec2 d) {
            events.push_back(g->name + " drag " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)));
        });
        l->onClick.Add([this](GameObject* g) { events.push_back(g->name + " click"); });
    }
};

class UITouchDispatcherTest : public testing_support::UITest {};

TEST_F(UITouchDispatcherTest, HitTestingFollowsPanelDepthThenWidgetDepth) {
    auto* low = MakePanel("Low", 1);
    auto* high = MakePanel("High", 5);
    // Both panels cover the centre; the panel of higher depth wins even with lower widget depths.
    auto* under = MakeWidget("Under", low->transform(), {0, 0}, 200, 200, 50);
    auto* over = MakeWidget("Over", high->transform(), {0, 0}, 100, 100, 0);
    auto* overTop = MakeWidget("OverTop", high->transform(), {0, 0}, 50, 50, 3);
    // The probes step outwards through the nested widgets: OverTop reaches 25 units from the
    // centre, Over 50 and Under 100. So x = 40 is past OverTop but on Over, 90 is on Under alone,
    // and 300 is past all three.
    EXPECT_EQ(UITouchDispatcher::Raycast(Px({0, 0})), overTop);
    EXPECT_EQ(UITouchDispatcher::Raycast(Px({40, 0})), over);
    EXPECT_EQ(UITouchDispatcher::Raycast(Px({90, 0})), under);
    EXPECT_EQ(UITouchDispatcher::Raycast(Px({300, 0})), nullptr);

    // Raising the low panel's depth puts its widget on top; a hidden object takes no touches.
    low->depth = 10;
    EXPECT_EQ(UITouchDispatcher::Raycast(Px({0, 0})), under);
    under->gameObject()->SetActive(false);
    EXPECT_EQ(UITouchDispatcher::Raycast(Px({0, 0})), overTop);
    // A widget that is not a touch target is passed through.
    overTop->raycastTarget = false;
    EXPECT_EQ(UITouchDispatcher::Raycast(Px({0, 0})), over);
}

TEST_F(UITouchDispatcherTest, ClippedPanelTakesNoTouchesOutsideItsWindow) {
    auto* p = MakePanel("Clip", 1);
    p->clipping = UIPanel::Clipping::SoftClip;
    p->baseClipRegion = {0, 0, 100, 100};
    MakeWidget("Wide", p->transform(), {0, 0}, 400, 50);
    // The widget spans x from -200 to 200, but the window shows just -50 to 50. Both probes are on
    // the widget, so the miss at 150 can come only from the clipping.
    EXPECT_NE(UITouchDispatcher::Raycast(Px({40, 0})), nullptr);
    EXPECT_EQ(UITouchDispatcher::Raycast(Px({150, 0})), nullptr);
}

TEST_F(UITouchDispatcherTest, TwoFingersDragTwoWidgetsAtOnce) {
    auto* p = MakePanel("Panel", 1);
    auto* left = MakeWidget("Left", p->transform(), {-300, 0});
    auto* right = MakeWidget("Right", p->transform(), {300, 0});
    TouchLog log;
    log.Attach(left->gameObject());
    log.Attach(right->gameObject());

    UITouchDispatcher::FingerDown(1, Px({-300, 0}));
    UITouchDispatcher::FingerDown(2, Px({300, 0}));
    UITouchDispatcher::FingerMove(1, Px({-290, 5}));
    UITouchDispatcher::FingerMove(2, Px({250, 0}));  // past the click threshold
    // Finger 1 drags across Right's area: it still drags Left, the widget it went down on.
    UITouchDispatcher::FingerMove(1, Px({300, 5}));
    // Both presses are tracked side by side under their finger ids; finger 1 now hovers over
    // Right, yet its pressed object has not changed.
    EXPECT_EQ(UITouchDispatcher::activeTouchCount(), 2);
    EXPECT_EQ(UITouchDispatcher::PressedObject(1), left->gameObject());
    UITouchDispatcher::FingerUp(2, Px({250, 0}));
    UITouchDispatcher::FingerUp(1, Px({300, 5}));

    // Each drag carries the step from that finger's previous position, not from its touch-down:
    // finger 1 goes from (-300, 0) to (-290, 5) for 10,5, then on to (300, 5) for 590,0. Neither
    // release adds a click, as both fingers have dragged too far.
    std::vector<std::string> expected = {"Left down",       "Right down", "Left drag 10,5", "Right drag -50,0",
                                         "Left drag 590,0", "Right up",   "Left up"};
    EXPECT_EQ(log.events, expected);
    // The last position is shared by all fingers and holds that of the latest event, here finger
    // 1's release.
    EXPECT_EQ(UITouchDispatcher::lastTouchPosition, Px({300, 5}));
    EXPECT_EQ(UITouchDispatcher::activeTouchCount(), 0);
}

TEST_F(UITouchDispatcherTest, ClickOnlyWhenReleasedOverTheSameWidgetWithoutDragging) {
    auto* p = MakePanel("Panel", 1);
    auto* button = MakeWidget("Button", p->transform(), {0, 0});
    MakeWidget("Other", p->transform(), {300, 0});
    TouchLog log;
    log.Attach(button->gameObject());

    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    // The release point is 10 units from the press and still on the button, which reaches 50 units
    // from its centre. The movement shows up in the release alone, so no drag message is expected,
    // and the click follows the up.
    UITouchDispatcher::FingerUp(0, Px({10, 0}));  // small wobble still clicks
    EXPECT_EQ(log.events, (std::vector<std::string>{"Button down", "Button up", "Button click"}));

    log.events.clear();
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    UITouchDispatcher::FingerUp(0, Px({300, 0}));  // released outside: up but no click
    EXPECT_EQ(log.events, (std::vector<std::string>{"Button down", "Button up"}));

    log.events.clear();
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    // At 45 the finger is still on the button, so it is the distance dragged that rules out the
    // click, not leaving the widget. Coming back to the starting point does not make it a click
    // again.
    UITouchDispatcher::FingerMove(0, Px({45, 0}));  // past the threshold
    UITouchDispatcher::FingerMove(0, Px({0, 0}));
    UITouchDispatcher::FingerUp(0, Px({0, 0}));
    // A click would be sent after the up, so an up in last place shows that none came.
    EXPECT_EQ(log.events.back(), "Button up");
}

TEST_F(UITouchDispatcherTest, LostReleaseEndsThePressWithoutAClick) {
    // The platform lost finger 0's release; its next touch-down ends the old press first.
    auto* p = MakePanel("Panel", 1);
    auto* button = MakeWidget("Button", p->transform(), {0, 0});
    TouchLog log;
    log.Attach(button->gameObject());
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    // A second touch-down with the same finger id has to close the first press with an up but no
    // click, so that downs and ups stay paired. The new press is then an ordinary one and clicks
    // on release.
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    UITouchDispatcher::FingerUp(0, Px({0, 0}));
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"Button down", "Button up", "Button down", "Button up", "Button click"}));
}

TEST_F(UITouchDispatcherTest, PressOnEmptySpaceReachesNothing) {
    auto* p = MakePanel("Panel", 1);
    auto* w = MakeWidget("W", p->transform(), {0, 0});
    TouchLog log;
    log.Attach(w->gameObject());
    // The target is settled at touch-down. This point is off the widget, so sliding onto it and
    // releasing there must neither press nor click it.
    UITouchDispatcher::FingerDown(3, Px({400, 300}));
    UITouchDispatcher::FingerMove(3, Px({0, 0}));
    UITouchDispatcher::FingerUp(3, Px({0, 0}));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(UITouchDispatcher::PressedObject(3), nullptr);
}

TEST_F(UITouchDispatcherTest, DestroyedWidgetDuringPressIsForgotten) {
    auto* p = MakePanel("Panel", 1);
    auto* w = MakeWidget("W", p->transform(), {0, 0});
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    Object::Destroy(w->gameObject());
    // Runs a frame after the destroy while the finger is still down, so the move and release below
    // arrive for a widget that is gone. They must not reach it, and the release must still free
    // the touch.
    Step();
    UITouchDispatcher::FingerMove(0, Px({50, 0}));
    UITouchDispatcher::FingerUp(0, Px({50, 0}));
    EXPECT_EQ(UITouchDispatcher::activeTouchCount(), 0);
}

TEST_F(UITouchDispatcherTest, WidgetDestroyedByItsOwnClickTakesNoMoreTouchesThisFrame) {
    // Two taps reach the dispatcher in one frame; the first click closes (destroys) the button.
    auto* p = MakePanel("Panel", 1);
    MakeWidget("Below", p->transform(), {0, 0}, 300, 300, 0);
    auto* button = MakeWidget("Buy", p->transform(), {0, 0}, 100, 100, 5);
    int clicks = 0;
    // The handler destroys the very object whose click is being delivered, so the dispatcher has
    // to cope with its target being condemned in the middle of a press.
    UIEventListener::Get(button->gameObject())->onClick.Add([&](GameObject* g) {
        ++clicks;
        Object::Destroy(g);
    });
    // There is no Step between the two taps, so the second one tests what happens before the next
    // frame. It has to fall through the condemned button to Below, which covers the same point at
    // a lower depth.
    for (int finger : {0, 1}) {
        UITouchDispatcher::FingerDown(finger, Px({0, 0}));
        UITouchDispatcher::FingerUp(finger, Px({0, 0}));
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UITouchDispatcher::Raycast(Px({0, 0}))->gameObject()->name, "Below");
    // A whole panel on its way out is passed through as well.
    Object::Destroy(p->gameObject());
    // Again no frame has passed since the destroy. Below was not destroyed itself, so it must be
    // ruled out through its panel.
    EXPECT_EQ(UITouchDispatcher::Raycast(Px({0, 0})), nullptr);
}

// Control layouts chain handlers on one button; one-shot handlers take themselves off.
TEST_F(UITouchDispatcherTest, HandlersChainAndMayRemoveThemselvesOrOthersWhileTheyRun) {
    auto* p = MakePanel("Panel", 1);
    auto* w = MakeWidget("W", p->transform(), {0, 0});
    auto* l = UIEventListener::Get(w->gameObject());
    std::vector<std::string> seen;
    // Press and release at the same point, so one tap yields down, up and click in that order.
    auto tap = [] {
        UITouchDispatcher::FingerDown(0, Px({0, 0}));
        UITouchDispatcher::FingerUp(0, Px({0, 0}));
    };
    // Captures too large to sit inside the function object: they must outlive their own removal.
    std::string once = "first click only, long enough to live on the heap";
    // The handlers capture these ids by reference because Add returns an id only after the handler
    // has been built; by the time of the first tap they hold the real values.
    int onceId = 0, laterId = 0, victimId = 0;
    // The string is captured by value and read after the handler has removed itself. If Remove
    // freed the function object at once, that read would touch dead memory.
    onceId = l->onClick.Add([&, once](GameObject*) {
        l->onClick.Remove(onceId);
        seen.push_back(once);
        laterId = l->onClick.Add([&](GameObject*) { seen.push_back("added"); });  // from the next click
    });
    l->onClick.Add([&](GameObject*) {
        // This runs on each tap, so from the second tap on it removes an id that is already gone,
        // which must leave the other handlers alone.
        seen.push_back("second");
        l->onClick.Remove(victimId);  // a handler further on, removed before its turn
    });
    victimId = l->onClick.Add([&](GameObject*) { seen.push_back("victim"); });
    l->onPress.Add([&](GameObject*, bool down) { seen.push_back(down ? "down" : "up"); });

    tap();
    // The first tap shows both rules for changes made during a call: the victim, removed before
    // its turn, is skipped, and the handler added by the first one does not run yet.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", once, "second"}));
    seen.clear();
    tap();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "second", "added"}));
    seen.clear();
    // The id was stored by the one-shot handler during the first tap. With this handler and the
    // press handler gone, the third tap reaches just the second click handler.
    l->onClick.Remove(laterId);
    l->onPress.Clear();
    tap();
    EXPECT_EQ(seen, (std::vector<std::string>{"second"}));
}

TEST_F(UITouchDispatcherTest, HoverEntersAndLeavesWidgets) {
    auto* p = MakePanel("Panel", 1);
    auto* a = MakeWidget("A", p->transform(), {-200, 0});
    auto* b = MakeWidget("B", p->transform(), {200, 0});
    std::vector<std::string> events;
    // Receives hover through the message table by method name rather than through a listener. The
    // output pointer has to be set before the first hover, since OnHover uses it unchecked.
    struct HoverLog : Behaviour {
        std::vector<std::string>* out = nullptr;
        void OnHover(bool over) { out->push_back(gameObject()->name + (over ? " in" : " out")); }
        const MessageTable* Messages() const override {
            // Built on first use and shared by all instances, so the returned pointer stays valid.
            static const MessageTable t = MessageTable::Of<HoverLog>({{"OnHover", &HoverLog::OnHover}});
            return &t;
        }
    };
    a->gameObject()->AddComponent<HoverLog>()->out = &events;
    b->gameObject()->AddComponent<HoverLog>()->out = &events;
    UITouchDispatcher::PointerHover(Px({-200, 0}));
    // Still on A, which spans -250 to -150, so no second enter is expected.
    UITouchDispatcher::PointerHover(Px({-190, 0}));
    UITouchDispatcher::PointerHover(Px({200, 0}));
    // No widget lies here, so B is left without another being entered.
    UITouchDispatcher::PointerHover(Px({0, 300}));
    EXPECT_EQ(events, (std::vector<std::string>{"A in", "A out", "B in", "B out"}));
}

// A press is held back until the next frame and then lasts for that frame, so code that polls once
// a frame sees it exactly once, wherever in the frame the key arrived.
TEST_F(UITouchDispatcherTest, BackKeyReadsDownForExactlyTheNextFrame) {
    UITouchDispatcher::PressBackKey();
    EXPECT_FALSE(UITouchDispatcher::GetBackKeyDown());
    Step();
    EXPECT_TRUE(UITouchDispatcher::GetBackKeyDown());
    Step();
    EXPECT_FALSE(UITouchDispatcher::GetBackKeyDown());
}

}  // namespace
