/*
 * Gathers the widgets each panel draws, with their alpha and matrix, and keeps the list of enabled
 * panels. OnEnable and OnDisable maintain that list, in order of enabling until SortPanels puts it
 * in depth order. CollectWidgets works out what the panel inherits from its parents, then Collect
 * walks down the hierarchy and leaves the results in the widgets themselves, so widgets() is as
 * fresh as the last collection.
 */
#include "engine/ui/UIPanel.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
std::vector<UIPanel*>& Panels() {
    static std::vector<UIPanel*> panels;
    return panels;
}

// What a component is to the panels, by its dynamic type: worked out with dynamic_cast once per
// type, then a pointer comparison (dynamic_cast per component per frame costs too much).
enum : uint8_t { kWidget = 1, kPanel = 2 };
// The static casts in Collect rely on these flags. A type that is neither widget nor panel is
// cached as 0, so it too is cast just once.
uint8_t Classify(Component* c) {
    struct Kind {
        const std::type_info* type;
        uint8_t flags;
    };
    static std::vector<Kind> cache;
    const std::type_info* t = &typeid(*c);
    for (const Kind& k : cache)
        if (k.type == t) return k.flags;
    uint8_t f = uint8_t((dynamic_cast<UIWidget*>(c) ? kWidget : 0) | (dynamic_cast<UIPanel*>(c) ? kPanel : 0));
    cache.push_back({t, f});
    return f;
}

// Stable and allocation-free; nearly sorted input (the usual case) costs one pass.
template <class T, class Key>
void InsertionSort(std::vector<T*>& v, Key key) {
    for (size_t i = 1; i < v.size(); ++i) {
        T* x = v[i];
        size_t j = i;
        // The strict comparison keeps equal depths in their earlier order, so they do not swap
        // between frames.
        while (j > 0 && key(v[j - 1]) > key(x)) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = x;
    }
}
}  // namespace

glm::vec4 UIPanel::finalClipRegion() const {
    // The offset moves the centre; the size stays.
    return {baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.z, baseClipRegion.w};
}

UIRect UIPanel::ScreenClipRect(const UIRoot& r) const {
    glm::vec4 c = finalClipRegion();
    glm::vec2 a = r.UIToScreen(r.WorldToUI(transform()->TransformPoint({c.x - c.z * 0.5f, c.y - c.w * 0.5f, 0})));
    glm::vec2 b = r.UIToScreen(r.WorldToUI(transform()->TransformPoint({c.x + c.z * 0.5f, c.y + c.w * 0.5f, 0})));
    // Two opposite corners are mapped, and either may end up lower or further left on screen, so
    // they are sorted to keep width and height from going negative.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UIPanel::IsVisible(glm::vec2 p, const UIRoot& r) const {
    return clipping == Clipping::None || ScreenClipRect(r).Contains(p);
}

float UIPanel::finalAlpha() const {
    // A panel at 0.5 below an enabled one at 0.5 gives 0.25; disabled parents do not count.
    float a = alpha;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<UIPanel>(); p && p->enabled()) a *= p->alpha;
    return a;
}

UIRoot* UIPanel::root() const { return GetComponentInParent<UIRoot>(); }

void UIPanel::CollectWidgets() {
    widgets_.clear();
    // An object being destroyed at the end of this frame is already gone for the player: it
    // neither draws nor takes a second tap that arrives in the same frame.
    if (gameObject()->IsDestroyPending()) return;
    float inherited = 1;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // A parent about to be destroyed takes this panel with it, so the list stays empty.
        if (go->IsDestroyPending()) return;
        if (auto* w = go->GetComponent<UIWidget>(); w && w->enabled()) inherited *= w->color.a;
        if (auto* p = go->GetComponent<UIPanel>(); p && p->enabled()) inherited *= p->alpha;
    }
    collectAlpha_ = inherited * alpha;
    glm::mat4 toRoot(1.0f);
    if (const UIRoot* r = root()) {
        // Each parent's matrix is multiplied on the left, and the root's own is left out, so the
        // result leads from the panel's space to the root's.
        for (const Transform* t = transform(); t && t != r->transform(); t = t->parent())
            toRoot = UIWidget::LocalMatrix(*t) * toRoot;
    }
    Collect(gameObject(), collectAlpha_, toRoot);
    InsertionSort(widgets_, [](const UIWidget* w) { return w->depth; });
}

void UIPanel::Collect(GameObject* go, float alphaIn, const glm::mat4& toRoot) {
    float childAlpha = alphaIn;
    // The starting object is exempt, or the panel would stop at itself. A disabled panel further
    // down does not stop the walk, so its widgets are drawn by this one.
    if (go != gameObject()) {
        for (auto& c : go->components())
            if ((Classify(c.get()) & kPanel) && static_cast<UIPanel*>(c.get())->enabled())
                return;  // that panel draws it
    }
    for (auto& c : go->components()) {
        if (!(Classify(c.get()) & kWidget)) continue;
        auto* w = static_cast<UIWidget*>(c.get());
        if (w->enabled() && !w->IsDestroyPending()) {
            w->drawAlpha_ = alphaIn * w->color.a;
            w->drawMatrix_ = toRoot;
            // Children inherit the alpha of the first widget here that changes it: 0.8 coming in
            // and a widget at 0.5 pass on 0.4. Without this test several widgets on one object
            // would each override the last.
            if (childAlpha == alphaIn) childAlpha = w->drawAlpha_;
            widgets_.push_back(w);
        }
    }
    for (Transform* child : go->transform()->children()) {
        GameObject* cg = child->gameObject();
        if (cg->activeSelf() && !cg->IsDestroyPending())
            Collect(cg, childAlpha, toRoot * UIWidget::LocalMatrix(*child));
    }
}

const std::vector<UIPanel*>& UIPanel::list() { return Panels(); }

void UIPanel::SortPanels() {
    // Needed after a panel is enabled or its depth changes, as neither re-sorts the list.
    InsertionSort(Panels(), [](const UIPanel* p) { return p->depth; });
}

void UIPanel::OnEnable() { Panels().push_back(this); }

void UIPanel::OnDisable() { std::erase(Panels(), this); }

}  // namespace engine
