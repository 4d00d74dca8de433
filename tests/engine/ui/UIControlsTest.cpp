/*
 * Drives the slider, progress bar, popup list, toggle and button the way a player does, through
 * finger events sent to UITouchDispatcher, and checks the values, colours and callbacks that
 * result. Each test builds its widgets on a fresh panel, adds the control as a component of the
 * widget's object and records what its callbacks report. Positions are in UI units around a centre
 * of (0, 0), so the touch points depend on the widget sizes given just before them.
 */
#include <any>
#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

class UIControlsTest : public testing_support::UITest {
protected:
    // Presses and releases at one point with no frame in between, so whatever a tap causes must be
    // visible as soon as this returns or after an explicit Step.
    void Tap(glm::vec2 ui) {
        UITouchDispatcher::FingerDown(0, Px(ui));
        UITouchDispatcher::FingerUp(0, Px(ui));
    }
};

TEST_F(UIControlsTest, SliderSnapsToStepsAndReportsChanges) {
    auto* p = MakePanel("Panel", 1);
    // Track 300 units wide from x = -150 to 150.
    auto* bg = MakeWidget<UISprite>("Slider", p->transform(), {0, 0}, 300, 20);
    auto* slider = bg->gameObject()->AddComponent<UISlider>();
    // Three steps put the stops at 0, 1/2 and 1, so the spacing is 1 / (3 - 1).
    slider->numberOfSteps = 3;
    std::vector<float> changes;
    // The callback takes no argument; it finds the control that changed through the static
    // current, which has to be set while callbacks run.
    slider->onChange.Add([&] { changes.push_back(UIProgressBar::current->value()); });

    struct Case {
        float x;
        float value;
    };
    // Three steps: 0, 0.5, 1; a touch snaps to the nearest.
    for (Case c : {Case{-150, 0}, Case{-60, 0.5f}, Case{10, 0.5f}, Case{90, 1}, Case{400, 1}}) {
        SCOPED_TRACE(c.x);
        // The value is the distance along the track: x = -60 gives 90 / 300 = 0.3, which is nearer
        // to 0.5 than to 0, and x = 90 gives 240 / 300 = 0.8, which goes to 1. x = 400 lies beyond
        // the track's end, and the value stays at 1.
        UITouchDispatcher::FingerDown(0, Px({c.x, 0}));
        UITouchDispatcher::FingerUp(0, Px({c.x, 0}));
        EXPECT_FLOAT_EQ(slider->value(), c.value);
    }
    EXPECT_EQ(changes, (std::vector<float>{0, 0.5f, 1}));  // repeats of the same value stay quiet

    // Dragging along the track follows the finger; continuous without steps.
    slider->numberOfSteps = 0;
    UITouchDispatcher::FingerDown(0, Px({-150, 0}));
    UITouchDispatcher::FingerMove(0, Px({-75, 0}));
    // 75 of the 300 units lie to the left of the finger, which gives 0.25 now that nothing rounds
    // it to a step.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    UITouchDispatcher::FingerUp(0, Px({-75, 0}));
    EXPECT_FLOAT_EQ(slider->Snap(0.3f), 0.3f);
}

TEST_F(UIControlsTest, ProgressBarFillsTheForeground) {
    auto* p = MakePanel("Panel", 1);
    auto* fg = MakeWidget<UISprite>("Fg", p->transform(), {0, 0}, 200, 20);
    // A filled sprite shows the bar's value through fillAmount; the plain sprite further down has
    // its width changed instead.
    fg->type = UISprite::Type::Filled;
    auto* bar = fg->gameObject()->AddComponent<UIProgressBar>();
    bar->foregroundWidget = fg;
    bar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fg->fillAmount, 0.25f);

    auto* plain = MakeWidget<UISprite>("Plain", p->transform(), {0, 100}, 200, 20);
    auto* bar2 = plain->gameObject()->AddComponent<UIProgressBar>();
    bar2->foregroundWidget = plain;
    bar2->SetValue(0.5f);
    EXPECT_EQ(plain->width, 100);
    // Going back up needs the full width of 200 to be remembered: scaling the current width of 100
    // by 1 would leave it at 100.
    bar2->SetValue(1);
    EXPECT_EQ(plain->width, 200);

    // A round gauge keeps its radial fill; only straight fills follow the bar's direction.
    auto* ring = MakeWidget<UISprite>("Ring", p->transform(), {0, -100}, 80, 80);
    ring->type = UISprite::Type::Filled;
    ring->fillDirection = UIFillType::Radial360;
    auto* bar3 = ring->gameObject()->AddComponent<UIProgressBar>();
    bar3->foregroundWidget = ring;
    bar3->fillDirection = UIProgressBar::FillDirection::RightToLeft;
    bar3->SetValue(0.4f);
    EXPECT_EQ(ring->fillDirection, UIFillType::Radial360);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.4f);
    // A direction set after the first SetValue still has to reach the sprite with the next one:
    // top to bottom becomes a vertical fill with invert on.
    bar->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    bar->SetValue(0.5f);
    EXPECT_EQ(fg->fillDirection, UIFillType::Vertical);
    EXPECT_TRUE(fg->invert);
}

TEST_F(UIControlsTest, PopupListOpensSelectsAndReportsChanges) {
    auto* p = MakePanel("Panel", 3);
    auto* box = MakeWidget<UISprite>("Language", p->transform(), {0, 100}, 200, 40);
    auto* list = box->gameObject()->AddComponent<UIPopupList>();
    list->itemHeight = 30;
    // The first pair fixes the element type for the braces that follow, so each code is stored as
    // an int.
    for (auto [name, code] : {std::pair{"Korean", 0}, {"English", 1}, {"Japanese", 2}}) list->AddItem(name, code);
    std::vector<std::string> changes;
    list->onChange.Add([&] { changes.push_back(UIPopupList::current->value()); });

    list->SetValue("English");
    // any_cast needs the exact stored type and throws for another, so reading an int here relies
    // on the codes having been added as int.
    EXPECT_EQ(std::any_cast<int>(list->data()), 1);

    Tap({0, 100});
    ASSERT_TRUE(list->isOpen());
    // Items hang below the box (bottom edge at y = 80): the third is centred at 80 - 75 = 5.
    Tap({0, 5});
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(list->value(), "Japanese");
    EXPECT_EQ(std::any_cast<int>(list->data()), 2);

    // Open and press outside: closes without a change; choosing the current value changes nothing.
    Tap({0, 100});
    ASSERT_TRUE(list->isOpen());
    Tap({500, -300});
    EXPECT_FALSE(list->isOpen());
    // Sets the value already chosen by the tap, so the record below holds one entry for English
    // and one for Japanese.
    list->SetValue("Japanese");
    EXPECT_EQ(changes, (std::vector<std::string>{"English", "Japanese"}));
    // The drop-down's object is looked up by name after a frame has run; by then closing the list
    // must have removed it.
    Step();
    EXPECT_EQ(GameObject::Find("Drop-down List"), nullptr);

    // A framed list keeps its first and last items off the frame's edge.
    list->backgroundSprite = "popup_frame";
    Tap({0, 100});
    ASSERT_TRUE(list->isOpen());
    const Transform* drop = list->dropDown()->transform();
    const auto* bg = drop->Find("Background")->gameObject()->GetComponent<UISprite>();
    // The background's position is its centre, so half the height up and down gives its edges.
    const float bgTop = bg->transform()->localPosition.y + float(bg->height) * 0.5f;
    const float bgBottom = bg->transform()->localPosition.y - float(bg->height) * 0.5f;
    EXPECT_FLOAT_EQ(bgTop, 80.0f);
    // 15 is half the item height of 30, so this measures the gap between the frame's top and the
    // first item's top edge; the next check does the same at the bottom.
    EXPECT_GE(bgTop - (drop->Find("Korean")->localPosition.y + 15.0f), 4.0f);
    EXPECT_GE((drop->Find("Japanese")->localPosition.y - 15.0f) - bgBottom, 4.0f);
}

TEST_F(UIControlsTest, ToggleFlipsAndGroupsActLikeRadioButtons) {
    auto* p = MakePanel("Panel", 1);
    auto* a = MakeWidget("A", p->transform(), {-200, 0})->gameObject()->AddComponent<UIToggle>();
    auto* b = MakeWidget("B", p->transform(), {0, 0})->gameObject()->AddComponent<UIToggle>();
    auto* c = MakeWidget("C", p->transform(), {200, 0})->gameObject()->AddComponent<UIToggle>();
    // Only b and c share a group. a keeps its default one and can therefore be switched off by a
    // second tap, which the last tap on c shows a grouped toggle refuses.
    b->group = c->group = 7;
    int changes = 0;
    a->onChange.Add([&] { ++changes; });
    Tap({-200, 0});
    EXPECT_TRUE(a->value());
    Tap({-200, 0});
    EXPECT_FALSE(a->value());
    EXPECT_EQ(changes, 2);

    Tap({0, 0});
    EXPECT_TRUE(b->value());
    Tap({200, 0});
    EXPECT_TRUE(c->value());
    EXPECT_FALSE(b->value());
    Tap({200, 0});  // the one that is on stays on
    EXPECT_TRUE(c->value());
}

TEST_F(UIControlsTest, ButtonClicksOnlyWhileEnabledAndShowsStateColours) {
    auto* p = MakePanel("Panel", 1);
    auto* sprite = MakeWidget<UISprite>("Button", p->transform(), {0, 0});
    auto* button = sprite->gameObject()->AddComponent<UIButton>();
    // With no transition time the colours change at once, so they can be compared without running
    // frames.
    button->duration = 0;
    button->SetDefaultColor({1, 1, 1, 1});
    button->pressed = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {0.2f, 0.2f, 0.2f, 1};
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    // Press and release are sent separately here because the pressed colour shows only between
    // them.
    UITouchDispatcher::FingerDown(0, Px({0, 0}));
    EXPECT_EQ(sprite->color, button->pressed);
    UITouchDispatcher::FingerUp(0, Px({0, 0}));
    EXPECT_EQ(sprite->color, button->defaultColor);
    EXPECT_EQ(clicks, 1);

    button->SetIsEnabled(false);
    EXPECT_EQ(sprite->color, button->disabledColor);
    // A tap on the disabled button must neither count as a click nor replace the disabled colour
    // with the pressed or default one.
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sprite->color, button->disabledColor);
    button->SetIsEnabled(true);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
