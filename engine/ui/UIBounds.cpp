/*
 * Measures the widgets under a transform as one axis-aligned box. OfWidgets walks the tree through
 * Add, which passes widget corners to Encapsulate; valid stays false when no widget counts.
 */
#include "engine/ui/UIBounds.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UIBounds::Encapsulate(const glm::vec3& p) {
    if (!valid) {
        // The first point replaces the zero box, or the origin would count as content.
        min = max = p;
        valid = true;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

namespace {
void Add(UIBounds& b, const Transform* relativeTo, const Transform* t) {
    GameObject* go = t->gameObject();
    // Returning here skips the children too, so activeSelf is enough below the starting transform.
    if (!go->activeSelf() || go->IsDestroyPending()) return;
    for (auto& c : go->components()) {
        auto* w = dynamic_cast<UIWidget*>(c.get());
        if (!w || !w->enabled()) continue;
        glm::vec4 r = w->localRect();
        // All four corners are needed, since a rotated rectangle can reach furthest with any of
        // them.
        for (glm::vec3 corner :
             {glm::vec3(r.x, r.y, 0), glm::vec3(r.z, r.y, 0), glm::vec3(r.x, r.w, 0), glm::vec3(r.z, r.w, 0)}) {
            glm::vec3 world = t->TransformPoint(corner);
            b.Encapsulate(relativeTo ? relativeTo->InverseTransformPoint(world) : world);
        }
    }
    for (const Transform* child : t->children()) Add(b, relativeTo, child);
}
}  // namespace

UIBounds UIBounds::OfWidgets(const Transform* relativeTo, const Transform* content) {
    UIBounds b;
    if (content) Add(b, relativeTo, content);
    return b;
}

}  // namespace engine
