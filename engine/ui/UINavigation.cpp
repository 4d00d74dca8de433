/*
 * Moves a focus between on-screen controls and turns queued commands into press, click, back and
 * page actions. Push fills the queue and Update empties it once per frame; both work on the single
 * State behind S(), as do the other calls. Objects are held there by Ref and may vanish or be
 * covered at any time, so code asks Focused(), which checks the focus and picks another when
 * needed. What counts as a control is settled by Reachable, and where a direction leads by
 * Neighbour, which scores screen rectangles.
 */
#include "engine/ui/UINavigation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
constexpr size_t kMemory = 32;  // focused and preferred controls kept to come back to
constexpr float kSliderStep = 0.1f;

struct Pager {
    Ref<GameObject> owner;
    std::function<void(int)> turn;
};

// pending is a preferred control that waits until it can be reached. pressed is kept apart from
// focus because the focus may move between PressDown and PressUp.
struct State {
    std::vector<UINavCommand> commands;
    Ref<GameObject> focus, pending, pressed;
    std::vector<Ref<GameObject>> memory;  // oldest first
    std::vector<Pager> pagers;
    bool shown = false;
    Ref<GameObject> towardFrom;  // where the focus was at the last Toward
    int towardStuck = 0;
};

State& S() {
    static State s;
    return s;
}

// An object already in the list moves to the end, so each appears once and the newest is last.
// Entries whose object is gone are dropped on the way; a 33rd entry pushes out the oldest.
void Remember(GameObject* go) {
    auto& m = S().memory;
    std::erase_if(m, [go](const Ref<GameObject>& r) { return !r || r.Get() == go; });
    m.emplace_back(go);
    if (m.size() > kMemory) m.erase(m.begin());
}

// A component of the object's own that answers a click (a screen's behaviour on its button).
bool ClickReceiver(const GameObject& go) {
    for (const auto& c : go.components()) {
        // Buttons and listeners are judged by their own onClick in Actionable, so their mere
        // presence must not count as an answer here.
        if (dynamic_cast<const UIButton*>(c.get()) || dynamic_cast<const UIEventListener*>(c.get())) continue;
        const auto* b = dynamic_cast<const Behaviour*>(c.get());
        const MessageTable* table = c->Messages();
        if (table && table->Find("OnClick") && (!b || b->enabled())) return true;
    }
    return false;
}

// Something a click does something to. The battle's buttons act while held (fire, the stick)
// and have nothing for a click: they are left to the battle's own keys and buttons.
bool Actionable(const GameObject& go) {
    // The first kind of control found decides: a disabled button is refused even if a listener on
    // the same object would take the click.
    const auto* listener = go.GetComponent<UIEventListener>();
    const bool listened = listener && listener->enabled() && !listener->onClick.Empty();
    if (auto* b = go.GetComponent<UIButton>())
        return b->isEnabled() && (!b->onClick.Empty() || listened || ClickReceiver(go));
    if (auto* t = go.GetComponent<UIToggle>()) return t->enabled();
    if (auto* s = go.GetComponent<UISlider>()) return s->enabled();
    if (auto* l = go.GetComponent<UIPopupList>()) return l->enabled();
    return listened;
}

glm::vec2 Centre(const UIRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

std::optional<UIRect> RectOf(const UIWidget& w) {
    const UIRoot* root = w.root();
    if (!root) return std::nullopt;
    return w.ScreenRect(*root);
}

UIWidget* WidgetOf(GameObject* go) { return go ? go->GetComponent<UIWidget>() : nullptr; }

bool ReachableObject(GameObject* go) {
    const UIWidget* w = WidgetOf(go);
    return w && UINavigation::Reachable(*w);
}

// Screen y grows upwards, so Up is +1. The other commands give zero, which Neighbour takes as no
// direction.
glm::vec2 Direction(UINavCommand c) {
    switch (c) {
        case UINavCommand::Up: return {0, 1};
        case UINavCommand::Down: return {0, -1};
        case UINavCommand::Left: return {-1, 0};
        case UINavCommand::Right: return {1, 0};
        default: return {0, 0};
    }
}

// A slider or a closed drop-down list takes the direction along it as a change of value.
bool Change(GameObject& go, UINavCommand c) {
    // Returning true means the direction is used up and the focus stays; false lets Move look for
    // a neighbour.
    const glm::vec2 dir = Direction(c);
    if (auto* s = go.GetComponent<UISlider>()) {
        using D = UIProgressBar::FillDirection;
        const bool horizontal = s->fillDirection == D::LeftToRight || s->fillDirection == D::RightToLeft;
        float along = horizontal ? dir.x : dir.y;
        // A direction across the slider is left to the focus, so the player can get off it.
        if (along == 0.0f) return false;
        // For these two the value grows against the axis: on a RightToLeft slider at 0.5 without
        // steps, Left gives along = +1 and the value becomes 0.6.
        if (s->fillDirection == D::RightToLeft || s->fillDirection == D::TopToBottom) along = -along;
        // Five steps have four intervals, so each press moves by 0.25. With one step or none the
        // division is avoided and the fixed step serves.
        const float step = s->numberOfSteps > 1 ? 1.0f / float(s->numberOfSteps - 1) : kSliderStep;
        s->SetValue(std::clamp(s->value() + along * step, 0.0f, 1.0f));
        return true;
    }
    if (auto* list = go.GetComponent<UIPopupList>(); list && !list->isOpen()) {
        if (dir.x == 0.0f || list->items.empty()) return false;
        const int n = int(list->items.size());
        const int at = list->selectedIndex();
        // With nothing selected (a negative index) either sideways direction picks the first item.
        // At the last of three items Right stays at 2: no SetValue is made, yet the direction
        // still counts as used.
        const int next = std::clamp(at < 0 ? 0 : at + int(dir.x), 0, n - 1);
        if (next != at) list->SetValue(list->items[size_t(next)]);
        return true;
    }
    return false;
}

void Move(UINavCommand c) {
    GameObject* from = UINavigation::Focused();
    if (!from) return;
    if (Change(*from, c)) return;
    const std::vector<UIWidget*> candidates = UINavigation::Candidates();
    std::vector<UIRect> rects;
    int at = -1;
    for (UIWidget* w : candidates) {
        // rects must run parallel to candidates, because the index from Neighbour is used on both;
        // a widget without a rectangle therefore gets an empty one instead of being skipped. If
        // the focused object is not among them, at stays -1 and nothing moves.
        if (w->gameObject() == from) at = int(rects.size());
        rects.push_back(RectOf(*w).value_or(UIRect{}));
    }
    const int to = UINavigation::Neighbour(rects, at, c);
    if (to < 0) return;
    S().pending.Reset();  // the player's own choice outranks a screen's
    S().focus = candidates[size_t(to)]->gameObject();
    Remember(S().focus.Get());
}

void Turn(int step) {
    GameObject* f = UINavigation::Focused();
    auto& pagers = S().pagers;
    std::erase_if(pagers, [](const Pager& p) { return !p.owner; });
    // The pager set last is asked first, and just one is called. Owners that are inactive or do
    // not hold the focus are passed over; with no focus at all, the latest active owner gets the
    // call.
    for (size_t i = pagers.size(); i-- > 0;) {
        GameObject* owner = pagers[i].owner.Get();
        if (!owner->activeInHierarchy()) continue;
        if (f ? !f->transform()->IsChildOf(owner->transform()) : false) continue;
        auto turn = pagers[i].turn;  // the call may add pagers
        turn(step);
        return;
    }
}
}  // namespace

void UINavigation::Push(UINavCommand c) { S().commands.push_back(c); }

void UINavigation::Update() {
    State& s = S();
    if (s.commands.empty()) return;
    // Taking the queue out first lets handlers push commands while the loop runs; those wait for
    // the next Update.
    std::vector<UINavCommand> commands = std::exchange(s.commands, {});
    // The queue is already emptied here, so commands given during mouse look are dropped and do
    // not fire later.
    if (Input::mouseLook()) return;  // the battle's own keys
    for (UINavCommand c : commands) {
        // Read before shown is set, as it must tell whether the highlight was hidden until this
        // command.
        const bool reveal = !s.shown;
        s.shown = true;
        switch (c) {
            case UINavCommand::Up:
            case UINavCommand::Down:
            case UINavCommand::Left:
            case UINavCommand::Right:
                // The first direction after a touch shows where the focus is instead of moving it.
                if (reveal)
                    Focused();
                else
                    Move(c);
                break;
            case UINavCommand::PressDown:
                if (GameObject* f = Focused()) {
                    s.pressed = f;
                    f->SendMessage("OnPress", true);
                }
                break;
            case UINavCommand::PressUp:
                // Clearing pressed along with reading it makes a second PressUp without a
                // PressDown do nothing.
                if (GameObject* p = std::exchange(s.pressed, {}).Get()) {
                    p->SendMessage("OnPress", false);
                    // As a finger released over what it pressed.
                    if (p == s.focus.Get() && ReachableObject(p)) p->SendMessage("OnClick");
                }
                break;
            case UINavCommand::Cancel: UITouchDispatcher::PressBackKey(); break;
            case UINavCommand::NextPage: Turn(1); break;
            case UINavCommand::PreviousPage: Turn(-1); break;
        }
    }
}

// The cheap tests come first, since the raycast at the end is the costly one and runs for each
// control that passes them.
bool UINavigation::Reachable(const UIWidget& w) {
    if (!w.isActiveAndEnabled() || !w.raycastTarget || !Actionable(*w.gameObject()) || w.finalAlpha() < 0.01f)
        return false;
    const std::optional<UIRect> r = RectOf(w);
    if (!r || r->width <= 0 || r->height <= 0) return false;
    // The middle of the part on screen must be the first thing a touch there reaches.
    const UIRect screen{0, 0, float(UIRoot::screenWidth), float(UIRoot::screenHeight)};
    // A control at x = -100 with width 200 shows 0 to 100, so it is probed at x = 50 and not at
    // its own centre on the screen's edge.
    const UIRect on = r->Intersect(screen);
    if (on.width <= 0 || on.height <= 0) return false;
    const UIWidget* hit = UITouchDispatcher::Raycast(Centre(on));
    // A hit on something below the widget counts as well, so an icon or label on a button does not
    // hide it.
    return hit && hit->transform()->IsChildOf(w.transform());
}

std::vector<UIWidget*> UINavigation::Candidates() {
    // Sorting by panel depth here gives the result its draw order.
    UIPanel::SortPanels();
    // Raycasting collects the panels' widgets again: work from copies.
    const std::vector<UIPanel*> panels = UIPanel::list();
    std::vector<UIWidget*> out;
    for (UIPanel* panel : panels) {
        if (!panel->isActiveAndEnabled()) continue;
        panel->CollectWidgets();
        const std::vector<UIWidget*> widgets = panel->widgets();
        for (UIWidget* w : widgets)
            if (Reachable(*w) && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    }
    return out;
}

// Scores each rectangle ahead of the starting one and returns the index of the lowest score. A bad
// index or a command without direction gives -1, as does having nothing ahead.
int UINavigation::Neighbour(std::span<const UIRect> rects, int from, UINavCommand c) {
    if (from < 0 || from >= int(rects.size())) return -1;
    const glm::vec2 dir = Direction(c);
    if (dir == glm::vec2(0.0f)) return -1;
    const glm::vec2 across(dir.y, -dir.x);
    const UIRect& a = rects[size_t(from)];
    const glm::vec2 c0 = Centre(a);
    const bool horizontal = dir.x != 0.0f;
    int best = -1;
    float bestScore = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (int(i) == from) continue;
        const UIRect& b = rects[i];
        const glm::vec2 d = Centre(b) - c0;
        const float along = glm::dot(d, dir);
        // Less than one unit ahead counts as level or behind.
        if (along < 1.0f) continue;
        const float side = std::abs(glm::dot(d, across));
        // The gap between the two across the way: none when they are in line.
        const float a0 = horizontal ? a.y : a.x, a1 = a0 + (horizontal ? a.height : a.width);
        const float b0 = horizontal ? b.y : b.x, b1 = b0 + (horizontal ? b.height : b.width);
        // Distance between the two spans across the way: 0 to 100 against 120 to 220 gives 20,
        // while overlapping or touching spans give 0.
        const float off = std::max(0.0f, std::max(a0, b0) - std::min(a1, b1));
        const bool inLine = off == 0.0f;
        if (!inLine && side > along * 2.0f) continue;  // more beside than ahead
        // The gap along the way, from the near edges.
        float gap = 0;
        if (dir.x > 0) gap = b.x - (a.x + a.width);
        if (dir.x < 0) gap = a.x - (b.x + b.width);
        if (dir.y > 0) gap = b.y - (a.y + a.height);
        if (dir.y < 0) gap = a.y - (b.y + b.height);
        // Going Right from a 100 by 100 square at (0, 0), one at (150, 0) scores 50 + 0 + 1.5 =
        // 51.5. One at (120, 120) is nearer with a gap of 20, but is out of line and scores 20 +
        // 360 + 1.2 = 381.2, so the first wins. Equal scores keep the earlier rectangle.
        const float score = std::max(gap, 0.0f) + (inLine ? 0.5f : 3.0f) * side + 0.01f * along;
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    return best;
}

// Not a plain getter: it may change the focus, use up pending and add to the memory. A pending
// control that cannot be reached yet is kept for a later call.
GameObject* UINavigation::Focused() {
    State& s = S();
    if (GameObject* p = s.pending.Get(); p && ReachableObject(p)) {
        s.focus = p;
        s.pending.Reset();
        Remember(p);
        return p;
    }
    if (GameObject* f = s.focus.Get(); f && ReachableObject(f)) return f;
    // Newest first, so closing a popup brings back the control used before it. The order of the
    // memory is left unchanged here.
    for (size_t i = s.memory.size(); i-- > 0;)
        if (GameObject* m = s.memory[i].Get(); m && ReachableObject(m)) {
            s.focus = m;
            return m;
        }
    // Nothing known on screen: the first control in reading order.
    GameObject* first = nullptr;
    glm::vec2 firstAt{0};
    for (UIWidget* w : Candidates()) {
        const glm::vec2 c = Centre(RectOf(*w).value_or(UIRect{}));
        // Centres within one unit of height count as one row, where the smaller x wins: (100, 500)
        // beats (300, 500.5).
        if (!first || c.y > firstAt.y + 1.0f || (std::abs(c.y - firstAt.y) <= 1.0f && c.x < firstAt.x)) {
            first = w->gameObject();
            firstAt = c;
        }
    }
    s.focus = first;
    if (first) Remember(first);
    return first;
}

bool UINavigation::Focus(GameObject* go) {
    if (!go || !ReachableObject(go)) return false;
    S().focus = go;
    S().pending.Reset();
    Remember(go);
    return true;
}

// Also remembered at once, so it can still be fallen back to after a move by the player has
// cleared pending.
void UINavigation::Prefer(GameObject* go) {
    S().pending = go;
    Remember(go);
}

void UINavigation::SetPager(GameObject* owner, std::function<void(int)> turn) {
    auto& pagers = S().pagers;
    // An owner has one pager at most; setting it again puts it last, where Turn looks first, and
    // an empty function just removes it.
    std::erase_if(pagers, [owner](const Pager& p) { return !p.owner || p.owner.Get() == owner; });
    if (owner && turn) pagers.push_back({owner, std::move(turn)});
}

std::optional<UINavCommand> UINavigation::Toward(GameObject* target) {
    State& s = S();
    const UIWidget* goal = WidgetOf(target);
    if (!goal || !Reachable(*goal) || Input::mouseLook()) return std::nullopt;
    // Any direction would do, as Update spends the first one on showing the highlight.
    if (!s.shown) return UINavCommand::Down;
    GameObject* at = Focused();
    if (!at) return std::nullopt;
    if (at == target) {
        s.towardFrom.Reset();
        return UINavCommand::PressDown;
    }
    const glm::vec2 d = Centre(RectOf(*goal).value_or(UIRect{})) - Centre(RectOf(*WidgetOf(at)).value_or(UIRect{}));
    bool horizontal = std::abs(d.x) > std::abs(d.y);
    // The same focus as last time means the last direction led nowhere. Odd counts swap the axis
    // and even ones return to the preferred one, so a goal mainly to the right gives Right, then
    // Up or Down, then Right again.
    if (at == s.towardFrom.Get())
        horizontal = (++s.towardStuck % 2 == 1) != horizontal;
    else
        s.towardStuck = 0;
    // An axis with less than one unit to go is useless, so the other one is taken even if the
    // alternation chose this one.
    if (horizontal && std::abs(d.x) < 1.0f) horizontal = false;
    if (!horizontal && std::abs(d.y) < 1.0f) horizontal = true;
    s.towardFrom = at;
    if (horizontal) return d.x > 0 ? UINavCommand::Right : UINavCommand::Left;
    return d.y > 0 ? UINavCommand::Up : UINavCommand::Down;
}

bool UINavigation::highlightShown() { return S().shown && !Input::mouseLook(); }

// Just hides the highlight; the focus stays, and the next direction shows it there.
void UINavigation::PointerUsed() { S().shown = false; }

std::optional<UIRect> UINavigation::HighlightRect() {
    if (!highlightShown()) return std::nullopt;
    // Going through Focused() moves the highlight off a control that has been covered or removed.
    const UIWidget* w = WidgetOf(Focused());
    return w ? RectOf(*w) : std::nullopt;
}

void UINavigation::Reset() { S() = State{}; }

}  // namespace engine
