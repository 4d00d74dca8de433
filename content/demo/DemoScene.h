#pragma once
#include <glm/glm.hpp>

namespace content {

// The scene "Demo": a fogged arena with lit primitives, a rig playing a looping clip, particles,
// a weapon view, and a panel with a label in four scripts, a slider and a button.
void RegisterDemo();

// Where the demo's panel and its label sit on a screen of the given size (pixels, bottom-left).
struct DemoLayout {
    glm::vec4 panel;
    glm::vec4 label;   // the rectangle the label's text occupies
    glm::vec4 slider;
    glm::vec4 button;
    static DemoLayout For(int screenWidth, int screenHeight);
};

}  // namespace content
