#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Input.h"
#include "engine/platform/InputMap.h"
#include "engine/platform/InputRouter.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISlider.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using C = UINavCommand;

namespace {

// Which rectangle a direction leads to, on layouts the screens have: a column of menu buttons,
// a grid of stage entries, a row of cards, a diagonal.
TEST(UINavigationNeighbour, NearestThatWayInLineFirst) {
    struct Case {
        const char* layout;
        std::vector<UIRect> rects;
        int from;
        C dir;
        int expected;
    };
    const std::vector<UIRect> column = {{0, 300, 200, 60}, {0, 200, 200, 60}, {0, 100, 200, 60}, {400, 0, 60, 60}};
    std::vector<UIRect> grid;  // 3 x 2, rows 100 apart, columns 120 apart; row 0 on top
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) grid.push_back({float(col * 120), float(300 - row * 100), 80, 60});
    const std::vector<UIRect> cards = {{0, 0, 100, 100}, {150, 40, 100, 100}, {300, -30, 100, 100}};
    const std::vector<UIRect> diagonal = {{0, 0, 50, 50}, {100, 100, 50, 50}, {300, 10, 50, 50}};
    const Case cases[] = {
        {"column down", column, 0, C::Down, 1},
        {"column down from the middle", column, 1, C::Down, 2},
        {"column up", column, 2, C::Up, 1},
        {"column: nothing above the top", column, 0, C::Up, -1},
        {"column: the corner icon is to the right of the bottom", column, 2, C::Right, 3},
        {"grid right", grid, 0, C::Right, 1},
        {"grid down keeps the column", grid, 1, C::Down, 4},
        {"grid up keeps the column", grid, 5, C::Up, 2},
        {"grid: nothing right of the last column", grid, 2, C::Right, -1},
        {"grid left", grid, 4, C::Left, 3},
        {"cards right, offset but overlapping", cards, 0, C::Right, 1},
        {"cards left", cards, 2, C::Left, 1},
        {"in line far beats beside near", diagonal, 0, C::Right, 2},
        {"no start", grid, -1, C::Down, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(UINavigation::Neighbour(c.rects, c.from, c.dir), c.expected) << c.layout;
}

class UINavigationTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        screen = MakePanel("Screen", 1);
    }

    // A button at a UI point that counts its clicks and logs its presses.
    GameObject* Button(const std::string& name, glm::vec2 at, Transform* parent = nullptr, int w = 160, int h = 60) {
        auto* widget = MakeWidget(name, parent ? parent : screen->transform(), at, w, h, 1);
        auto* b = widget->gameObject()->AddComponent<UIButton>();
        b->onClick.Add([this, name] { log.push_back(name + " click"); });
        UIEventListener::Get(widget->gameObject())->onPress.Add([this](GameObject* g, bool down) {
            log.push_back(g->name + (down ? " down" : " up"));
        });
        return widget->gameObject();
    }

    // A popup over the screen: a backdrop that swallows touches, as the screens' popups have.
    UIPanel* Popup(const std::string& name) {
        UIPanel* p = MakePanel(name, 10);
        MakeWidget(name + " backdrop", p->transform(), {0, 0}, 4000, 4000, 0);
        return p;
    }

    void Run(std::initializer_list<C> commands) {
        for (C c : commands) UINavigation::Push(c);
        UINavigation::Update();
    }

    UIPanel* screen = nullptr;
    std::vector<std::string> log;
};

TEST_F(UINavigationTest, OnlyControlsATouchReachesTakeTheFocus) {
    GameObject* play = Button("Play", {0, 100});
    GameObject* off = Button("Off", {0, 0});
    off->GetComponent<UIButton>()->SetIsEnabled(false);
    MakeWidget("Plain", screen->transform(), {0, -100});  // touchable but does nothing
    auto* blocker = MakeWidget("Blocker", screen->transform(), {300, 0});
    UIEventListener::Get(blocker->gameObject())->onPress.Add([](GameObject*, bool) {});  // no click
    // A battle button acts while held: nothing for a click.
    auto* fire = MakeWidget("Fire", screen->transform(), {-300, 0});
    fire->gameObject()->AddComponent<UIButton>();
    UIEventListener::Get(fire->gameObject())->onPress.Add([](GameObject*, bool) {});
    GameObject* clipped = Button("Clipped", {0, -250}, MakePanel("List", 2)->transform());
    clipped->transform()->parent()->GetComponent<UIPanel>()->clipping = UIPanel::Clipping::SoftClip;
    clipped->transform()->parent()->GetComponent<UIPanel>()->baseClipRegion = {0, 0, 100, 100};
    auto candidates = UINavigation::Candidates();
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0]->gameObject(), play);

    // A popup's backdrop covers the screen: only its own buttons are reachable.
    UIPanel* popup = Popup("Box");
    GameObject* ok = Button("OK", {0, 0}, popup->transform());
    candidates = UINavigation::Candidates();
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0]->gameObject(), ok);
}

TEST_F(UINavigationTest, FocusGoesToThePreferredControlAndBackAfterAPopup) {
    GameObject* top = Button("Top", {0, 200});
    GameObject* play = Button("Play", {0, 100});
    GameObject* lab = Button("Lab", {0, 0});
    // Nothing preferred: the first in reading order.
    EXPECT_EQ(UINavigation::Focused(), top);
    UINavigation::Prefer(play);
    EXPECT_EQ(UINavigation::Focused(), play);
    Run({C::Down, C::Down});  // the first only shows the highlight
    EXPECT_TRUE(UINavigation::highlightShown());
    EXPECT_EQ(UINavigation::Focused(), lab);

    // A message box prefers its confirming button; closing it gives the focus back.
    UIPanel* box = Popup("Box");
    GameObject* cancel = Button("Cancel", {-100, 0}, box->transform());
    GameObject* ok = Button("OK", {100, 0}, box->transform());
    UINavigation::Prefer(cancel);
    EXPECT_EQ(UINavigation::Focused(), cancel);
    Run({C::Right});
    EXPECT_EQ(UINavigation::Focused(), ok);
    box->gameObject()->SetActive(false);
    EXPECT_EQ(UINavigation::Focused(), lab);

    // A preferred control not reachable yet takes the focus once it is.
    GameObject* later = Button("Later", {300, 0});
    later->SetActive(false);
    UINavigation::Prefer(later);
    EXPECT_EQ(UINavigation::Focused(), lab);
    later->SetActive(true);
    EXPECT_EQ(UINavigation::Focused(), later);
}

TEST_F(UINavigationTest, PressingClicksAsAFingerDoesAndCancelIsTheBackKey) {
    GameObject* play = Button("Play", {0, 100});
    Button("Lab", {0, 0});
    UINavigation::Focus(play);
    Run({C::PressDown});
    EXPECT_EQ(log, (std::vector<std::string>{"Play down"}));
    Run({C::PressUp});
    EXPECT_EQ(log, (std::vector<std::string>{"Play down", "Play up", "Play click"}));
    // Moving away while pressed lets go without a click.
    log.clear();
    Run({C::PressDown, C::Down, C::Down, C::PressUp});
    EXPECT_EQ(log, (std::vector<std::string>{"Play down", "Play up"}));

    Run({C::Cancel});
    Step();
    EXPECT_TRUE(UITouchDispatcher::GetBackKeyDown());
}

TEST_F(UINavigationTest, SlidersAndClosedListsChangeAlongTheirAxis) {
    auto* slider = MakeWidget<UIWidget>("Volume", screen->transform(), {0, 100}, 300, 40);
    auto* s = slider->gameObject()->AddComponent<UISlider>();
    s->numberOfSteps = 5;
    s->SetValue(0.5f);
    auto* listWidget = MakeWidget<UIWidget>("Language", screen->transform(), {0, 0}, 300, 40);
    auto* list = listWidget->gameObject()->AddComponent<UIPopupList>();
    for (const char* item : {"English", "Korean", "Japanese"}) list->AddItem(item);
    list->SetValue("English");
    UINavigation::Focus(slider->gameObject());
    Run({C::Right, C::Right});  // the first shows the highlight
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    Run({C::Left, C::Left, C::Left, C::Left});
    EXPECT_FLOAT_EQ(s->value(), 0.0f);
    Run({C::Down});  // across a horizontal slider: the next control
    EXPECT_EQ(UINavigation::Focused(), listWidget->gameObject());
    Run({C::Right, C::Right, C::Right});
    EXPECT_EQ(list->value(), "Japanese");
    Run({C::Left});
    EXPECT_EQ(list->value(), "Korean");
    // Pressed, it opens as a click opens it, the focus on its value; an item pressed is chosen.
    Run({C::PressDown, C::PressUp});
    ASSERT_TRUE(list->isOpen());
    ASSERT_NE(UINavigation::Focused(), nullptr);
    EXPECT_EQ(UINavigation::Focused()->name, "Korean");
    Run({C::Down});
    Run({C::PressDown, C::PressUp});
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(list->value(), "Japanese");
    EXPECT_EQ(UINavigation::Focused(), listWidget->gameObject());
}

TEST_F(UINavigationTest, PageCommandsTurnTheScreenWithTheFocusAndNothingInLookMode) {
    GameObject* play = Button("Play", {0, 100});
    std::vector<int> turns;
    UINavigation::SetPager(screen->gameObject(), [&turns](int step) { turns.push_back(step); });
    UINavigation::Focus(play);
    Run({C::NextPage, C::PreviousPage});
    EXPECT_EQ(turns, (std::vector<int>{1, -1}));
    // A popup over the screen has the focus: the screen's pages stay.
    UIPanel* box = Popup("Box");
    Button("OK", {0, 0}, box->transform());
    Run({C::NextPage});
    EXPECT_EQ(turns.size(), 2u);
    box->gameObject()->SetActive(false);

    // The battle's keys are its own.
    Input::SetMouseLook(true);
    Run({C::NextPage, C::PressDown, C::PressUp});
    EXPECT_EQ(turns.size(), 2u);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(UINavigation::HighlightRect());
    Input::SetMouseLook(false);
}

TEST_F(UINavigationTest, HighlightHidesOnATouchAndFramesTheFocus) {
    GameObject* play = Button("Play", {0, 100});
    UINavigation::Focus(play);
    EXPECT_FALSE(UINavigation::HighlightRect());
    Run({C::Up});
    auto r = UINavigation::HighlightRect();
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->x, 640 - 80);
    EXPECT_FLOAT_EQ(r->y, 360 + 100 - 30);
    EXPECT_FLOAT_EQ(r->width, 160);
    UINavigation::PointerUsed();
    EXPECT_FALSE(UINavigation::HighlightRect());
}

// The platform's keys and pad buttons reach the navigation: arrows with their repeat, Return,
// Tab with and without Shift, the d-pad held, the stick past half way, A and B.
class UINavigationInputTest : public UINavigationTest {
protected:
    void Key(SDL_Keycode k, bool down, bool repeat = false, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        router.Handle(e);
    }
    void Pad(int button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = Uint8(button);
        router.Handle(e);
    }
    void Axis(int axis, float v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = Uint8(axis);
        e.caxis.value = Sint16(v * 32767);
        router.Handle(e);
    }
    GameObject* Focused() {
        UINavigation::Update();
        return UINavigation::Focused();
    }
    InputRouter router{InputMap::Defaults()};
};

TEST_F(UINavigationInputTest, KeysAndPadButtonsMoveAndPress) {
    std::vector<GameObject*> column;
    for (int i = 0; i < 6; ++i)
        column.push_back(Button("B" + std::to_string(i), {0, 250 - 100.0f * float(i)}, nullptr, 160, 40));
    std::vector<int> turns;
    UINavigation::SetPager(screen->gameObject(), [&turns](int step) { turns.push_back(step); });
    UINavigation::Focus(column[0]);
    Key(SDLK_DOWN, true);  // shows
    Key(SDLK_DOWN, true, true);
    Key(SDLK_DOWN, false);
    EXPECT_EQ(Focused(), column[1]);
    Key(SDLK_RETURN, true);
    Key(SDLK_RETURN, true, true);  // a held key's repeat presses nothing more
    Key(SDLK_RETURN, false);
    UINavigation::Update();
    EXPECT_EQ(log, (std::vector<std::string>{"B1 down", "B1 up", "B1 click"}));
    Key(SDLK_TAB, true);
    Key(SDLK_TAB, true, false, KMOD_LSHIFT);
    UINavigation::Update();
    EXPECT_EQ(turns, (std::vector<int>{1, -1}));

    // The d-pad held: one step, then after the pause one more every repeat period.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(Focused(), column[2]);
    router.Update(0.3f);
    EXPECT_EQ(Focused(), column[2]);
    router.Update(0.15f);
    EXPECT_EQ(Focused(), column[3]);
    router.Update(0.12f);
    EXPECT_EQ(Focused(), column[4]);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    router.Update(1.0f);
    EXPECT_EQ(Focused(), column[4]);
    // The stick: once past half way, again only after it came back.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.4f);
    EXPECT_EQ(Focused(), column[4]);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.8f);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.9f);
    EXPECT_EQ(Focused(), column[3]);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    router.Update(1.0f);
    EXPECT_EQ(Focused(), column[3]);

    log.clear();
    Pad(SDL_CONTROLLER_BUTTON_A, true);
    Pad(SDL_CONTROLLER_BUTTON_A, false);
    Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Pad(SDL_CONTROLLER_BUTTON_B, true);
    UINavigation::Update();
    EXPECT_EQ(log, (std::vector<std::string>{"B3 down", "B3 up", "B3 click"}));
    EXPECT_EQ(turns, (std::vector<int>{1, -1, 1}));
    EXPECT_TRUE(Input::GetActionDown(GameAction::Back));  // as Escape and Start
    // In the battle B is the kick only.
    Input::BeginFrame();
    Pad(SDL_CONTROLLER_BUTTON_B, false);
    Input::SetMouseLook(true);
    Pad(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_FALSE(Input::GetActionDown(GameAction::Back));
    EXPECT_TRUE(Input::GetActionDown(GameAction::Kick));
    Input::SetMouseLook(false);

    // A click hides the highlight until the next key.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    router.Handle(click);
    EXPECT_FALSE(UINavigation::highlightShown());
}

}  // namespace
