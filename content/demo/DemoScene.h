#pragma once
#include <glm/glm.hpp>

namespace content {

// The scene "Demo": a fogged arena with lit primitives, a rig playing a looping clip, particles,
// a weapon view, and a panel with a label in four scripts, a slider and a button.
void RegisterDemo();

// The panel's parts in UI units from the top-right corner of a 720-unit-tall screen: x, y of the
// bottom-left corner, width, height.
inline constexpr glm::vec4 kPanel{-480, -210, 460, 190};
inline constexpr glm::vec4 kLabel{-464, -96, 428, 62};
inline constexpr glm::vec4 kSlider{-464, -150, 428, 12};
inline constexpr glm::vec4 kButton{-464, -198, 428, 38};

// Where the demo's panel and its parts sit on a screen of the given size (pixels, bottom-left).
struct DemoLayout {
    glm::vec4 panel;
    glm::vec4 label;  // the rectangle the label's text occupies
    glm::vec4 slider;
    glm::vec4 button;
    static DemoLayout For(int screenWidth, int screenHeight);
};

}  // namespace content
