/*
 * Pins an object to a point of the safe area. Update and OnEnable both lead to Apply, which picks
 * the point in UI units, shifts it and turns it into a world position. Apply sets done_ only after
 * placing, so a runOnlyOnce anchor that finds no root keeps trying.
 */
#include "engine/ui/UIAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISafeArea.h"

namespace engine {

void UIAnchor::Update() {
    if (runOnlyOnce && done_) return;
    Apply();
}

void UIAnchor::Apply() {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root) return;
    const UISafeArea area = UISafeArea::Of(*root);
    const glm::vec2 lo = area.min, hi = area.max, mid = area.centre();
    glm::vec2 p{0};
    switch (side) {
        case Side::BottomLeft: p = lo; break;
        case Side::Left: p = {lo.x, mid.y}; break;
        case Side::TopLeft: p = {lo.x, hi.y}; break;
        case Side::Top: p = {mid.x, hi.y}; break;
        case Side::TopRight: p = hi; break;
        case Side::Right: p = {hi.x, mid.y}; break;
        case Side::BottomRight: p = {hi.x, lo.y}; break;
        case Side::Bottom: p = {mid.x, lo.y}; break;
        case Side::Center: p = mid; break;
    }
    glm::vec2 shift = offset;
    const float aspect = area.aspect();
    // With ranges 1 to 1.5 and 1.5 to 2, an aspect of exactly 1.5 takes the second entry.
    for (const ShapeOffset& s : shapeOffsets)
        if (aspect >= s.minAspect && aspect < s.maxAspect) {
            shift = s.offset;
            break;
        }
    p += shift;
    glm::vec3 world = root->UIToWorld(p);
    glm::vec3 cur = transform()->position();
    transform()->SetPosition({world.x, world.y, cur.z});
    done_ = true;
}

}  // namespace engine
