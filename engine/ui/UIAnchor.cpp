/*
 * Computes a point from half the root's UI size and moves the object there in world space.
 * Enabling applies it at once, and each Update repeats it so the object follows size changes,
 * unless runOnlyOnce stops that after the first success.
 */
#include "engine/ui/UIAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"

namespace engine {

void UIAnchor::Update() {
    if (runOnlyOnce && done_) return;
    Apply();
}

void UIAnchor::Apply() {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    // Leaves done_ false, so a runOnlyOnce anchor tries again on the next Update.
    if (!root) return;
    float hx = root->uiWidth() * 0.5f, hy = root->uiHeight() * 0.5f;
    glm::vec2 p{0};
    switch (side) {
        case Side::BottomLeft: p = {-hx, -hy}; break;
        case Side::Left: p = {-hx, 0}; break;
        case Side::TopLeft: p = {-hx, hy}; break;
        case Side::Top: p = {0, hy}; break;
        case Side::TopRight: p = {hx, hy}; break;
        case Side::Right: p = {hx, 0}; break;
        case Side::BottomRight: p = {hx, -hy}; break;
        case Side::Bottom: p = {0, -hy}; break;
        case Side::Center: break;
    }
    p += offset;
    glm::vec3 world = root->UIToWorld(p);
    glm::vec3 cur = transform()->position();
    // The anchor decides only x and y; the object keeps its world z.
    transform()->SetPosition({world.x, world.y, cur.z});
    done_ = true;
}

}  // namespace engine
