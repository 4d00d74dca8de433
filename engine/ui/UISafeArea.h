#pragma once
#include <glm/glm.hpp>

namespace engine {

class UIRoot;

// Pixels kept clear at each edge of the screen.
struct UIScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The part of the screen the interface may use: the whole screen less the insets the platform
// reports (a notch, rounded corners, a television's overscan). Anchors place sides inside it.
struct UISafeArea {
    static inline UIScreenInsets insets;

    // Corners in `root`'s UI space (centre origin, y up).
    glm::vec2 min{0}, max{0};

    static UISafeArea Of(const UIRoot& root);
    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    // Width over height.
    float aspect() const { return size().y > 0 ? size().x / size().y : 1.0f; }
};

}  // namespace engine
