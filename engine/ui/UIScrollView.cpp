/*
 * Slides the content by hand, by glide and by spring. A gesture runs Press(true), Drag,
 * Press(false): the drags move the view and build up momentum_, which Update spends after the
 * release. ConstrainOffset measures how far the content is from its resting place, and
 * RestrictWithinBounds covers that distance at once or hands it to UISpringPanel. The moves made
 * here go through MoveRelative, which keeps the window still.
 */
#include "engine/ui/UIScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISpringPanel.h"

namespace engine {

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

UIBounds UIScrollView::bounds() const { return UIBounds::OfWidgets(transform(), transform()); }

glm::vec3 UIScrollView::Mask(glm::vec3 v) const {
    v.z = 0;
    if (movement == Movement::Horizontal) v.y = 0;
    if (movement == Movement::Vertical) v.x = 0;
    return v;
}

void UIScrollView::Press(bool isDown) {
    if (!enabled()) return;
    if (isDown) {
        pressed_ = true;
        // A touch catches the view: both the glide and a running spring stop, or they would pull
        // against the finger.
        momentum_ = glm::vec3(0);
        if (auto* sp = GetComponent<UISpringPanel>()) sp->SetEnabled(false);
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    bool wasDragging = dragging_;
    dragging_ = false;
    if (dragEffect == DragEffect::None || glm::length(momentum_) < 1.0f) momentum_ = glm::vec3(0);
    // A glide goes on only while the content is inside the window. Outside it, or with no momentum
    // left, the spring takes over right at the release.
    if (restrictWithinPanel && (momentum_ == glm::vec3(0) || glm::length(ConstrainOffset()) > 0.01f)) {
        momentum_ = glm::vec3(0);
        RestrictWithinBounds(false);
    }
    if (wasDragging) onDragFinished();
}

void UIScrollView::Drag(glm::vec2 screenDelta) {
    if (!enabled() || !pressed_) return;
    if (!dragging_) {
        dragging_ = true;
        onDragStarted();
    }
    // The delta goes from pixels to UI units, to world space, then to the parent's space, since
    // localPosition is measured there.
    const UIRoot* root = GetComponentInParent<UIRoot>();
    float perPixel = root ? root->pixelSizeAdjustment() : 1.0f;
    glm::vec3 world =
        root ? root->transform()->TransformVector(glm::vec3(screenDelta * perPixel, 0)) : glm::vec3(screenDelta, 0);
    const Transform* parent = transform()->parent();
    glm::vec3 local = parent ? parent->InverseTransformVector(world) : world;
    glm::vec3 d = Mask(local);
    MoveRelative(d);
    // Averages over recent moves, so one uneven delta doesn't decide the flick: from rest, two
    // drags of 10 give 6.7, then about 8.9.
    momentum_ = momentum_ + (d - momentum_) * 0.67f;
}

void UIScrollView::Update() {
    if (pressed_ || !isGliding()) return;
    if (auto* sp = GetComponent<UISpringPanel>(); sp && sp->enabled()) {
        momentum_ = glm::vec3(0);  // something is springing the view: it wins
        return;
    }
    float dt = Time::unscaledDeltaTime;
    // momentum_ is per 1/60 s, so a frame of 1/30 s moves the content by twice its value.
    MoveRelative(momentum_ * (dt * 60.0f));
    // The exponential makes the slowdown independent of frame rate; at damping 9 about 41% is left
    // after 0.1 s.
    momentum_ *= std::exp(-momentumDamping * dt);
    bool outside = restrictWithinPanel && glm::length(ConstrainOffset()) > 0.01f;
    if (glm::length(momentum_) < 0.1f || outside) {
        momentum_ = glm::vec3(0);
        if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring)
            RestrictWithinBounds(false);
        else if (restrictWithinPanel)
            RestrictWithinBounds(true);
    }
}

// Hidden mid-drag, the view never hears its finger's release: it starts over untouched.
void UIScrollView::OnDisable() {
    pressed_ = false;
    dragging_ = false;
    momentum_ = glm::vec3(0);
}

void UIScrollView::Scroll(float notches) {
    if (notches == 0.0f || dragging_) return;
    momentum_ = glm::vec3(0);
    if (auto* centre = GetComponentInChildren<UICenterOnChild>()) {
        centre->Step(notches > 0 ? -1 : 1);
        return;
    }
    // Away from the player shows what comes before: content moves right, or down.
    const float d = notches * scrollStep;
    // With scrollStep 60 one notch gives (60, -60), and Mask keeps the axis this view scrolls
    // along.
    MoveRelative(Mask({d, -d, 0}));
    RestrictWithinBounds(true);
}

void UIScrollView::MoveRelative(glm::vec3 d) {
    transform()->localPosition += d;
    // The two changes cancel out: moving the object by 10 and the clip offset by -10 leaves the
    // window where it was.
    if (UIPanel* p = panel()) p->clipOffset -= glm::vec2(d);
}

glm::vec3 UIScrollView::ConstrainOffset() const {
    UIPanel* p = panel();
    UIBounds b = bounds();
    if (!p || !b.valid) return glm::vec3(0);
    glm::vec4 c = p->finalClipRegion();
    // The region holds its centre in x and y and its full size in z and w.
    glm::vec2 cmin{c.x - c.z * 0.5f, c.y - c.w * 0.5f}, cmax{c.x + c.z * 0.5f, c.y + c.w * 0.5f};
    // With a window from -100 to 100 on x, content from -50 to 300 gets -50, content from -300 to
    // 50 gets 50, and content from -300 to 300 covers the window and gets 0.
    glm::vec3 off{0};
    // x: content narrower than the window sits at its left edge; y: at its top edge.
    if (b.max.x - b.min.x <= cmax.x - cmin.x)
        off.x = cmin.x - b.min.x;  // NOLINT(bugprone-branch-clone): two cases end at this edge
    else if (b.min.x > cmin.x)
        off.x = cmin.x - b.min.x;
    else if (b.max.x < cmax.x)
        off.x = cmax.x - b.max.x;
    if (b.max.y - b.min.y <= cmax.y - cmin.y)
        off.y = cmax.y - b.max.y;  // NOLINT(bugprone-branch-clone): two cases end at this edge
    else if (b.max.y < cmax.y)
        off.y = cmax.y - b.max.y;
    else if (b.min.y > cmin.y)
        off.y = cmin.y - b.min.y;
    return Mask(off);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    glm::vec3 off = ConstrainOffset();
    if (glm::length(off) < 0.01f) return false;
    if (instant)
        MoveRelative(off);
    else
        UISpringPanel::Begin(gameObject(), transform()->localPosition + off, springStrength);
    // Also true when the spring has only been started and the content has yet to move.
    return true;
}

void UIScrollView::ResetPosition() {
    // A spring still running would carry the content off to its old target again.
    if (auto* sp = GetComponent<UISpringPanel>()) sp->SetEnabled(false);
    UIPanel* p = panel();
    UIBounds b = bounds();
    if (!p || !b.valid) return;
    glm::vec4 c = p->finalClipRegion();
    glm::vec3 off{c.x - c.z * 0.5f - b.min.x, c.y + c.w * 0.5f - b.max.y, 0};
    MoveRelative(Mask(off));
}

const MessageTable* UIScrollView::Messages() const {
    static const MessageTable table = MessageTable::Of<UIScrollView>({
        {"OnPress", &UIScrollView::OnPress},
        {"OnDrag", &UIScrollView::OnDrag},
    });
    return &table;
}

}  // namespace engine
