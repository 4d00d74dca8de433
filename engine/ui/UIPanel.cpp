#include "engine/ui/UIPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
std::vector<UIPanel*>& Panels() {
    static std::vector<UIPanel*> panels;
    return panels;
}

// Stable and allocation-free; nearly sorted input (the usual case) costs one pass.
template <class T, class Key>
void InsertionSort(std::vector<T*>& v, Key key) {
    for (size_t i = 1; i < v.size(); ++i) {
        T* x = v[i];
        size_t j = i;
        while (j > 0 && key(v[j - 1]) > key(x)) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = x;
    }
}
}  // namespace

glm::vec4 UIPanel::finalClipRegion() const {
    return {baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.z, baseClipRegion.w};
}

UIRect UIPanel::ScreenClipRect(const UIRoot& r) const {
    glm::vec4 c = finalClipRegion();
    glm::vec2 a = r.UIToScreen(r.WorldToUI(transform()->TransformPoint({c.x - c.z * 0.5f, c.y - c.w * 0.5f, 0})));
    glm::vec2 b = r.UIToScreen(r.WorldToUI(transform()->TransformPoint({c.x + c.z * 0.5f, c.y + c.w * 0.5f, 0})));
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UIPanel::IsVisible(glm::vec2 p, const UIRoot& r) const {
    return clipping == Clipping::None || ScreenClipRect(r).Contains(p);
}

float UIPanel::finalAlpha() const {
    float a = alpha;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<UIPanel>(); p && p->enabled()) a *= p->alpha;
    return a;
}

UIRoot* UIPanel::root() const { return GetComponentInParent<UIRoot>(); }

void UIPanel::CollectWidgets() {
    widgets_.clear();
    float inherited = 1;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (auto* w = go->GetComponent<UIWidget>(); w && w->enabled()) inherited *= w->color.a;
        if (auto* p = go->GetComponent<UIPanel>(); p && p->enabled()) inherited *= p->alpha;
    }
    collectAlpha_ = inherited * alpha;
    Collect(gameObject(), collectAlpha_);
    InsertionSort(widgets_, [](const UIWidget* w) { return w->depth; });
}

void UIPanel::Collect(GameObject* go, float alphaIn) {
    float childAlpha = alphaIn;
    for (auto& c : go->components()) {
        Component* comp = c.get();
        if (go != gameObject()) {
            if (auto* p = dynamic_cast<UIPanel*>(comp); p && p->enabled()) return;  // drawn by that panel
        }
        if (auto* w = dynamic_cast<UIWidget*>(comp); w && w->enabled() && !w->IsDestroyPending()) {
            w->drawAlpha_ = alphaIn * w->color.a;
            if (childAlpha == alphaIn) childAlpha = w->drawAlpha_;
            widgets_.push_back(w);
        }
    }
    for (Transform* child : go->transform()->children()) {
        GameObject* cg = child->gameObject();
        if (cg->activeSelf()) Collect(cg, childAlpha);
    }
}

const std::vector<UIPanel*>& UIPanel::list() { return Panels(); }

void UIPanel::SortPanels() { InsertionSort(Panels(), [](const UIPanel* p) { return p->depth; }); }

void UIPanel::OnEnable() { Panels().push_back(this); }

void UIPanel::OnDisable() { std::erase(Panels(), this); }

}  // namespace engine
