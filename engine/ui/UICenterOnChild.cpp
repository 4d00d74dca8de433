/*
 * Springs a scroll view's panel so that one child ends in the middle of its clip window. A
 * finished drag reaches Recenter through the listener added in OnEnable. Recenter picks the
 * nearest active child, Step a neighbour of the current one, and both hand it to CenterOn, which
 * records it and starts the spring.
 */
#include "engine/ui/UICenterOnChild.h"

#include <limits>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpringPanel.h"

namespace engine {

UIScrollView* UICenterOnChild::scrollView() const { return GetComponentInParent<UIScrollView>(); }

void UICenterOnChild::OnEnable() {
    view_ = scrollView();
    if (UIScrollView* sv = view_.Get()) {
        Ref<UICenterOnChild> self(this);
        listenerId_ = sv->onDragFinished.Add([self] {
            if (self && self->enabled()) self->Recenter();
        });
    }
}

void UICenterOnChild::OnDisable() {
    // view_ is the view the listener was added to, so removal goes there even if the object has
    // since moved under another parent.
    if (UIScrollView* sv = view_.Get(); sv && listenerId_) sv->onDragFinished.Remove(listenerId_);
    listenerId_ = 0;
}

void UICenterOnChild::Recenter() {
    UIScrollView* sv = scrollView();
    UIPanel* panel = sv ? sv->panel() : nullptr;
    if (!panel) return;
    glm::vec4 c = panel->finalClipRegion();
    glm::vec3 centre = panel->transform()->TransformPoint({c.x, c.y, 0});
    Transform* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (Transform* child : transform()->children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        // Both points are in world space here. On a tie the earlier child wins.
        float d = glm::length(child->position() - centre);
        if (d < bestDist) {
            bestDist = d;
            best = child;
        }
    }
    if (best) CenterOn(best, true);
}

void UICenterOnChild::CenterOn(Transform* target) { CenterOn(target, true); }

void UICenterOnChild::Step(int direction) {
    // With nothing centred yet, the nearest child becomes the starting point. With children A, B,
    // C and B inactive, +1 from A centres C, and +1 from C does nothing.
    if (!centered_) Recenter();
    const auto& children = transform()->children();
    int at = -1;
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->gameObject() == centered_.Get()) at = int(i);
    if (at < 0) return;
    for (int i = at + direction; i >= 0 && i < int(children.size()); i += direction)
        if (children[size_t(i)]->gameObject()->activeInHierarchy()) {
            CenterOn(children[size_t(i)], true);
            return;
        }
}

void UICenterOnChild::CenterOn(Transform* target, bool animate) {
    UIScrollView* sv = scrollView();
    UIPanel* panel = sv ? sv->panel() : nullptr;
    if (!target || !panel) return;
    centered_ = target->gameObject();
    glm::vec4 c = panel->finalClipRegion();
    Transform* pt = panel->transform();
    // With the child at (300, 40) in panel space, the window's centre at (100, 0), horizontal
    // movement and a panel scale of 0.5, the offset becomes (200, 0) and move (100, 0), so the
    // panel's target lies 100 to the left.
    glm::vec3 offset = pt->InverseTransformPoint(target->position()) - glm::vec3(c.x, c.y, 0);
    if (sv->movement == UIScrollView::Movement::Horizontal) offset.y = 0;
    if (sv->movement == UIScrollView::Movement::Vertical) offset.x = 0;
    offset.z = 0;
    // The panel's own scale turns panel-space offsets into its parent's units.
    glm::vec3 move = glm::vec3(offset.x * pt->localScale.x, offset.y * pt->localScale.y, 0);
    CallFromCopy(onCenter, target->gameObject());
    UISpringPanel* sp = UISpringPanel::Begin(panel->gameObject(), pt->localPosition - move, springStrength);
    Ref<UICenterOnChild> self(this);
    sp->onFinished.Add([self] {
        if (self) CallFromCopy(self->onFinished);
    });
    if (!animate) sp->Finish();
}

}  // namespace engine
