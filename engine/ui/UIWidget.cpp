/*
 * Works out a widget's alpha, local rectangle and place on screen. RootMatrix gathers the
 * transforms below the UIRoot, and ScreenRect and Rotation split the resulting matrix into an
 * unrotated box and an angle. The overloads taking a matrix let callers reuse one they already
 * have.
 */
#include "engine/ui/UIWidget.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace engine {

// Multiplies down the hierarchy, skipping disabled components: 0.5 under a widget at 0.8 and a
// panel at 0.5 gives 0.2. The loop starts at the parent, so a panel on this same object is added
// afterwards.
float UIWidget::finalAlpha() const {
    float a = color.a;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (auto* w = go->GetComponent<UIWidget>(); w && w->enabled()) a *= w->color.a;
        if (auto* p = go->GetComponent<UIPanel>(); p && p->enabled()) a *= p->alpha;
    }
    if (auto* p = gameObject()->GetComponent<UIPanel>(); p && p->enabled()) a *= p->alpha;
    return a;
}

glm::vec2 UIWidget::pivotOffset() const {
    switch (pivot) {
        case UIPivot::TopLeft: return {0, 1};
        case UIPivot::Top: return {0.5f, 1};
        case UIPivot::TopRight: return {1, 1};
        case UIPivot::Left: return {0, 0.5f};
        case UIPivot::Center: return {0.5f, 0.5f};
        case UIPivot::Right: return {1, 0.5f};
        case UIPivot::BottomLeft: return {0, 0};
        case UIPivot::Bottom: return {0.5f, 0};
        case UIPivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

// Left, bottom, right, top around the pivot: 100 by 40 with TopLeft gives (0, -40, 100, 0).
glm::vec4 UIWidget::localRect() const {
    glm::vec2 po = pivotOffset();
    float x0 = -po.x * float(width), y0 = -po.y * float(height);
    return {x0, y0, x0 + float(width), y0 + float(height)};
}

UIRect UIWidget::ScreenRect() const {
    if (UIRoot* r = root()) return ScreenRect(*r);
    return {};
}

UIRect UIWidget::ScreenRect(const UIRoot& r) const { return ScreenRect(r, RootMatrix(r)); }

float UIWidget::ScreenRotation(const UIRoot& r) const { return Rotation(RootMatrix(r)); }

// Scaling the rotation's columns applies scale first, then rotation, then translation.
glm::mat4 UIWidget::LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.localRotation);
    m[0] *= t.localScale.x;
    m[1] *= t.localScale.y;
    m[2] *= t.localScale.z;
    m[3] = glm::vec4(t.localPosition, 1.0f);
    return m;
}

glm::mat4 UIWidget::RootMatrix(const UIRoot& r) const {
    glm::mat4 m(1.0f);
    // Parents multiply on the left, and the root's own transform is left out, so the result is in
    // UI units.
    for (const Transform* t = transform(); t && t != r.transform(); t = t->parent()) m = LocalMatrix(*t) * m;
    return m;
}

// The angle of the transformed x axis, in degrees.
float UIWidget::Rotation(const glm::mat4& m) { return glm::degrees(std::atan2(m[0][1], m[0][0])); }

UIRect UIWidget::ScreenRect(const UIRoot& r, const glm::mat4& m) const {
    glm::vec4 lr = localRect();
    glm::vec4 c = m * glm::vec4((lr.x + lr.z) * 0.5f, (lr.y + lr.w) * 0.5f, 0, 1);
    // Column lengths give the scale without the rotation. A width of 100 at scale 2 with 0.5 units
    // per pixel becomes 400 pixels, centred on the transformed middle of the rectangle whatever
    // the pivot.
    float sx = glm::length(glm::vec3(m[0])), sy = glm::length(glm::vec3(m[1]));
    float perPixel = r.pixelSizeAdjustment();
    glm::vec2 size = glm::vec2(float(width) * sx, float(height) * sy) / perPixel;
    glm::vec2 sc = r.UIToScreen({c.x, c.y});
    return {sc.x - size.x * 0.5f, sc.y - size.y * 0.5f, size.x, size.y};
}

UIPanel* UIWidget::panel() const { return GetComponentInParent<UIPanel>(); }
UIRoot* UIWidget::root() const { return GetComponentInParent<UIRoot>(); }

void UIWidget::MakePixelPerfect() {
    glm::vec3& p = transform()->localPosition;
    p.x = std::round(p.x);
    p.y = std::round(p.y);
}

}  // namespace engine
