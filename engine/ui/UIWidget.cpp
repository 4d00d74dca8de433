#include "engine/ui/UIWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace engine {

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

glm::vec4 UIWidget::localRect() const {
    glm::vec2 po = pivotOffset();
    float x0 = -po.x * float(width), y0 = -po.y * float(height);
    return {x0, y0, x0 + float(width), y0 + float(height)};
}

UIRect UIWidget::ScreenRect() const {
    if (UIRoot* r = root()) return ScreenRect(*r);
    return {};
}

UIRect UIWidget::ScreenRect(const UIRoot& r) const {
    glm::vec4 lr = localRect();
    glm::vec3 centre{(lr.x + lr.z) * 0.5f, (lr.y + lr.w) * 0.5f, 0};
    glm::vec2 c = r.WorldToUI(transform()->TransformPoint(centre));
    glm::vec3 ws = transform()->lossyScale(), rs = r.transform()->lossyScale();
    glm::vec2 scale{rs.x != 0 ? ws.x / rs.x : 0, rs.y != 0 ? ws.y / rs.y : 0};
    float perPixel = r.pixelSizeAdjustment();
    glm::vec2 size = glm::abs(glm::vec2(float(width) * scale.x, float(height) * scale.y)) / perPixel;
    glm::vec2 sc = r.UIToScreen(c);
    return {sc.x - size.x * 0.5f, sc.y - size.y * 0.5f, size.x, size.y};
}

float UIWidget::ScreenRotation(const UIRoot& r) const {
    return transform()->eulerAngles().z - r.transform()->eulerAngles().z;
}

UIPanel* UIWidget::panel() const { return GetComponentInParent<UIPanel>(); }
UIRoot* UIWidget::root() const { return GetComponentInParent<UIRoot>(); }

void UIWidget::MakePixelPerfect() {
    glm::vec3& p = transform()->localPosition;
    p.x = std::round(p.x);
    p.y = std::round(p.y);
}

}  // namespace engine
