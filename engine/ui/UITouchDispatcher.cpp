/*
 * Turns raw touches into OnPress, OnDrag, OnClick and OnHover messages for the object under them.
 * FingerDown records the object it hits, and FingerMove and FingerUp keep talking to that object
 * wherever the finger goes. A release counts as a click only if the finger never strayed past
 * clickThreshold and a new raycast finds the same object. Handlers may call back in here, so the
 * records are updated before messages go out.
 */
#include "engine/ui/UITouchDispatcher.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
struct Finger {
    int id = 0;
    // A Ref, since the object may be destroyed while the finger is still down.
    Ref<GameObject> pressed;
    glm::vec2 start{0}, last{0};
    bool dragged = false;
};

std::vector<Finger>& Fingers() {
    static std::vector<Finger> fingers = [] {
        std::vector<Finger> v;
        v.reserve(10);
        return v;
    }();
    return fingers;
}

// The pointer is good only until Fingers() next changes, which any message handler may cause.
Finger* FindFinger(int id) {
    for (Finger& f : Fingers())
        if (f.id == id) return &f;
    return nullptr;
}

int backKeyFrame = -1;
Ref<GameObject> hovered;
}  // namespace

UIWidget* UITouchDispatcher::Raycast(glm::vec2 p) {
    UIPanel::SortPanels();
    const auto& panels = UIPanel::list();
    // Goes from the front panel and widget to the back, so what is drawn on top takes the touch.
    for (size_t i = panels.size(); i-- > 0;) {
        UIPanel* panel = panels[i];
        if (!panel->isActiveAndEnabled()) continue;
        const UIRoot* root = panel->root();
        if (!root || !panel->IsVisible(p, *root)) continue;
        panel->CollectWidgets();
        const auto& widgets = panel->widgets();
        for (size_t k = widgets.size(); k-- > 0;) {
            UIWidget* w = widgets[k];
            if (w->raycastTarget && w->ScreenRect(*root, w->drawMatrix_).Contains(p)) return w;
        }
    }
    return nullptr;
}

void UITouchDispatcher::Scroll(glm::vec2 p, float notches) {
    UIWidget* hit = Raycast(p);
    if (!hit || notches == 0.0f) return;
    UIScrollView* view = nullptr;
    if (auto* drag = hit->GetComponent<UIDragScrollView>()) view = drag->scrollView;
    // Without a view named by UIDragScrollView, the search goes up from the widget that was hit.
    if (!view) view = hit->GetComponentInParent<UIScrollView>();
    if (view && view->isActiveAndEnabled()) view->Scroll(notches);
}

void UITouchDispatcher::FingerDown(int id, glm::vec2 p) {
    if (Finger* lost = FindFinger(id)) {  // its release never came: end that press, with no click
        lost->dragged = true;
        FingerUp(id, lost->last);
    }
    lastTouchPosition = p;
    currentTouchID = id;
    UIWidget* hit = Raycast(p);
    // A finger that hits nothing is recorded too: it counts in activeTouchCount but gets no
    // messages.
    Fingers().push_back({id, hit ? hit->gameObject() : nullptr, p, p, false});
    if (hit) hit->gameObject()->SendMessage("OnPress", true);
}

void UITouchDispatcher::FingerMove(int id, glm::vec2 p) {
    Finger* f = FindFinger(id);
    if (!f) return;
    glm::vec2 delta = p - f->last;
    f->last = p;
    lastTouchPosition = p;
    currentTouchID = id;
    // Stays set for the rest of the touch, so coming back to the start doesn't make it a click
    // again.
    if (glm::length(p - f->start) > clickThreshold) f->dragged = true;
    GameObject* target = f->pressed.Get();
    if (target && (delta.x != 0 || delta.y != 0)) target->SendMessage("OnDrag", delta);
}

void UITouchDispatcher::FingerUp(int id, glm::vec2 p) {
    Finger* f = FindFinger(id);
    if (!f) return;
    lastTouchPosition = p;
    currentTouchID = id;
    Ref<GameObject> pressed = f->pressed;
    bool dragged = f->dragged;
    // Removed before any message is sent, so a handler that calls CancelAll can't release this
    // finger twice.
    std::erase_if(Fingers(), [id](const Finger& x) { return x.id == id; });
    GameObject* target = pressed.Get();
    if (!target) return;
    target->SendMessage("OnPress", false);
    // The OnPress handler may have destroyed the object, so the Ref is asked again.
    if (dragged || !pressed.Get()) return;
    UIWidget* hit = Raycast(p);
    if (hit && hit->gameObject() == pressed.Get()) pressed->SendMessage("OnClick");
}

void UITouchDispatcher::PointerHover(glm::vec2 p) {
    UIWidget* hit = Raycast(p);
    GameObject* now = hit ? hit->gameObject() : nullptr;
    GameObject* before = hovered.Get();
    if (now == before) return;
    hovered = now;
    if (before) before->SendMessage("OnHover", false);
    if (now) now->SendMessage("OnHover", true);
}

void UITouchDispatcher::CancelAll() {
    // FingerUp removes the entry it is given, which is what ends the loop.
    while (!Fingers().empty()) {
        Finger& f = Fingers().back();
        f.dragged = true;  // no click from a cancelled touch
        FingerUp(f.id, f.last);
    }
}

// Counts for the whole next frame, whatever order its updates run in: pressed in frame 41, the key
// reads as down throughout 42 and no longer in 43.
void UITouchDispatcher::PressBackKey() { backKeyFrame = Time::frameCount + 1; }

bool UITouchDispatcher::GetBackKeyDown() { return backKeyFrame == Time::frameCount; }

GameObject* UITouchDispatcher::PressedObject(int id) {
    Finger* f = FindFinger(id);
    return f ? f->pressed.Get() : nullptr;
}

int UITouchDispatcher::activeTouchCount() { return int(Fingers().size()); }

// Forgets the fingers without telling their objects; CancelAll is the one that sends them their
// release.
void UITouchDispatcher::Reset() {
    Fingers().clear();
    hovered.Reset();
    backKeyFrame = -1;
    lastTouchPosition = glm::vec2(0);
    currentTouchID = -1;
    UINavigation::Reset();
}

}  // namespace engine
