/*
 * Measures all children first, then places them, because a cell's position depends on the widest
 * and tallest children of its column and row. Setting repositionNow defers the work to the next
 * Update.
 */
#include "engine/ui/UITable.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIBounds.h"
#include "engine/ui/UIGrid.h"

namespace engine {

void UITable::Start() { Reposition(); }

void UITable::Update() {
    if (repositionNow) Reposition();
}

void UITable::Reposition() {
    // Cleared first, so an onReposition handler can request another pass.
    repositionNow = false;
    std::vector<Transform*> children;
    CollectLayoutChildren(transform(), hideInactive, sorting == Sorting::Alphabetic, children);
    size_t n = children.size();
    if (n == 0) {
        onReposition();
        return;
    }
    size_t cols = columns > 0 ? size_t(columns) : n;
    // Rounds up: 7 children in 3 columns need 3 rows.
    size_t rows = (n + cols - 1) / cols;
    std::vector<UIBounds> bounds(n);
    std::vector<float> colWidth(cols, 0), rowHeight(rows, 0);
    for (size_t i = 0; i < n; ++i) {
        bounds[i] = UIBounds::OfWidgets(children[i], children[i]);
        // A child without widgets counts as zero-sized but still takes a cell.
        glm::vec3 s = bounds[i].valid ? bounds[i].size() : glm::vec3(0);
        colWidth[i % cols] = std::max(colWidth[i % cols], s.x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], s.y);
    }
    float y = 0;
    for (size_t r = 0; r < rows; ++r) {
        float x = 0;
        for (size_t c = 0; c < cols && r * cols + c < n; ++c) {
            size_t i = r * cols + c;
            const UIBounds& b = bounds[i];
            glm::vec3 mn = b.valid ? b.min : glm::vec3(0), mx = b.valid ? b.max : glm::vec3(0);
            glm::vec3 s = children[i]->localScale;
            // Offsets by the bounds so that the visible edge, not the pivot, meets the cell. With
            // x = 0, padding 5, scale 1 and a left bound of -50, the child goes to 55 and its edge
            // to 5. Down aligns top edges, Up bottom edges.
            float px = x + padding.x - mn.x * s.x;
            float py = direction == Direction::Down ? -(y + padding.y) - mx.y * s.y : y + padding.y - mn.y * s.y;
            children[i]->localPosition = {px, py, children[i]->localPosition.z};
            x += colWidth[c] * s.x + padding.x * 2;
        }
        y += rowHeight[r] + padding.y * 2;
    }
    onReposition();
}

}  // namespace engine
