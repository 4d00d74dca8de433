#pragma once

namespace engine {

// The size of what the game renders into, in pixels. The desktop window writes it every frame;
// tests set it by hand. A resolution request is picked up by the platform at the next frame.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline bool fullScreen = false;

    // Asks for a render size (the window keeps its size; the frame is scaled to fit it).
    static void SetResolution(int w, int h, bool full);
    // The pending request, consumed by the platform; false when there is none.
    static bool TakeResolutionRequest(int& w, int& h, bool& full);

    static float aspect() { return height > 0 ? float(width) / float(height) : 1.0f; }
};

}  // namespace engine
