/*
 * Arranges child transforms in rows or columns by writing their local positions. Start does it
 * once; afterwards setting repositionNow asks Update for another pass, so several changes in a
 * frame can share one layout.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

void CollectLayoutChildren(Transform* parent, bool hideInactive, bool alphabetic, std::vector<Transform*>& out) {
    out.clear();
    // Children destroyed this frame are already gone: a list cleared and refilled in one frame
    // lays out the new items only.
    for (Transform* c : parent->children()) {
        const GameObject* go = c->gameObject();
        if ((!hideInactive || go->activeSelf()) && !go->IsDestroyPending()) out.push_back(c);
    }
    // The stable sort keeps sibling order among equal names.
    if (alphabetic)
        std::stable_sort(out.begin(), out.end(),
                         [](Transform* a, Transform* b) { return a->gameObject()->name < b->gameObject()->name; });
}

void UIGrid::Start() { Reposition(); }

void UIGrid::Update() {
    if (repositionNow) Reposition();
}

void UIGrid::Reposition() {
    // Cleared first, so a request made by an onReposition handler lasts until the next Update.
    repositionNow = false;
    std::vector<Transform*> children;
    CollectLayoutChildren(transform(), hideInactive, sorting == Sorting::Alphabetic, children);
    int x = 0, y = 0;
    for (Transform* t : children) {
        float z = t->localPosition.z;
        // x counts cells along a line and y counts lines. With maxPerLine 3 the fourth child has x
        // 0, y 1: it starts the second row when horizontal, the second column otherwise.
        t->localPosition = arrangement == Arrangement::Horizontal
                               ? glm::vec3(cellWidth * float(x), -cellHeight * float(y), z)
                               : glm::vec3(cellWidth * float(y), -cellHeight * float(x), z);
        // With maxPerLine at 0 or below, the line never wraps.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    onReposition();
}

}  // namespace engine
