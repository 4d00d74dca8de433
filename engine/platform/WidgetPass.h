#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Input.h"

namespace engine {

class FontAtlas;
class GLRenderer;

// The widget toolkit on the desktop: its draw list drawn after the world (sprites from atlases
// packed into textures at start-up, labels with the system fonts), its text metrics from those
// fonts, touches and the back key routed to its dispatcher.
class WidgetPass {
public:
    WidgetPass(GLRenderer& gl, FontAtlas& font);
    ~WidgetPass();
    WidgetPass(const WidgetPass&) = delete;
    WidgetPass& operator=(const WidgetPass&) = delete;

    void Connect();  // touches, back key and font metrics to the toolkit
    void Disconnect();
    static void AfterInput();  // once per frame after the platform's events
    void Draw(int renderW, int renderH, int windowW, int windowH);
    // The CPU half of Draw: the toolkit's draw list turned into the renderer's vertices.
    void BuildVertices(int renderW, int renderH, int windowW, int windowH);

    // The toolkit's dispatcher as the platform's touch sink.
    static TouchSink ToolkitTouches();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The outline of a radial fill in the unit square (see WidgetPass.cpp); exposed for tests.
int RadialOutline(glm::vec2 origin, float startDeg, float sweepDeg, bool invert, glm::vec2 (&out)[8]);

}  // namespace engine
