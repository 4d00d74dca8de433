#include "engine/ui/UIFitInSafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UIBounds.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISafeArea.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

void AddCorners(UIBounds& b, const Transform* space, const Transform* t, glm::vec4 r) {
    for (glm::vec3 corner : {glm::vec3(r.x, r.y, 0), glm::vec3(r.z, r.w, 0)})
        b.Encapsulate(space->InverseTransformPoint(t->TransformPoint(corner)));
}

// What `t` and its children show, in `space`: a clipping panel counts by its window, not by the
// content that scrolls behind it.
void AddShown(UIBounds& b, const Transform* space, const Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsDestroyPending()) return;
    if (auto* panel = go->GetComponent<UIPanel>(); panel && panel->clipping != UIPanel::Clipping::None) {
        // A scroll view moves its panel and the window back by the clip offset: the window stays put.
        const glm::vec4 c = panel->baseClipRegion + glm::vec4(panel->clipOffset, 0, 0);
        AddCorners(b, space, t, {c.x - c.z * 0.5f, c.y - c.w * 0.5f, c.x + c.z * 0.5f, c.y + c.w * 0.5f});
        return;
    }
    for (auto& c : go->components())
        if (auto* w = dynamic_cast<UIWidget*>(c.get()); w && w->enabled()) AddCorners(b, space, t, w->localRect());
    for (const Transform* child : t->children()) AddShown(b, space, child);
}

}  // namespace

void UIFitInSafeArea::Fit() {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root) return;
    UIBounds shown;
    if (content)
        AddShown(shown, transform(), content);
    else
        for (const Transform* child : transform()->children()) AddShown(shown, transform(), child);
    if (!shown.valid) return;
    // The object's own place is the centre of what it may shrink about; it must fit either side.
    const glm::vec2 half = glm::max(glm::abs(glm::vec2(shown.min)), glm::abs(glm::vec2(shown.max)));
    const UISafeArea area = UISafeArea::Of(*root);
    const glm::vec2 room = area.size() * 0.5f - glm::vec2(margin);
    float s = 1.0f;
    if (half.x > 0) s = std::min(s, room.x / half.x);
    if (half.y > 0) s = std::min(s, room.y / half.y);
    s = std::max(s, 0.1f);
    transform()->localScale = glm::vec3(s, s, 1.0f);
}

}  // namespace engine
