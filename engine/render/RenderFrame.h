#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Mesh;
class Material;
class Texture;

// What one frame draws, gathered on the CPU from the live cameras, renderers and particles;
// the GL backend only replays it. Buffers keep their capacity from frame to frame.
struct RenderFrame {
    // Point lights a pass draws with at most; the nearest to its camera win.
    static constexpr int kMaxPointLights = 8;

    struct DrawItem {
        const Mesh* mesh;
        const Material* material;
        const Texture* texture;  // the material's main texture as it stands this frame
        glm::mat4 model;
        float distance;  // from the camera, for sorting see-through items
    };
    struct Billboard {
        glm::vec3 position;
        glm::vec2 size;  // width, height in world units
        glm::vec4 color;
        glm::vec4 uv;  // u0, v0, u1, v1 of the texture
        const Material* material;
        float distance;
    };
    struct PointLight {
        glm::vec3 position;
        float range;
        glm::vec3 color;  // colour times intensity
        float distance;   // from the camera
    };
    struct Pass {
        const Camera* camera;
        glm::mat4 view;  // GL view (camera +Z flipped to -Z)
        glm::mat4 projection;
        glm::vec3 position;
        glm::vec3 right, up;  // camera axes, for billboards
        Camera::ClearFlags clear;
        glm::vec4 background;
        glm::vec4 pixelRect;
        size_t firstOpaque = 0, opaqueCount = 0;
        size_t firstBlended = 0, blendedCount = 0;  // back to front
        size_t firstBillboard = 0, billboardCount = 0;
        std::array<PointLight, kMaxPointLights> pointLights{};  // nearest first
        int pointLightCount = 0;
    };

    std::vector<Pass> passes;  // by camera depth
    std::vector<DrawItem> items;
    std::vector<Billboard> billboards;

    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // direction the directional light travels
    glm::vec3 lightColor{0.0f};
    bool fog = false;
    int fogMode = 0;
    glm::vec4 fogColor{0.0f};
    float fogDensity = 0, fogStart = 0, fogEnd = 0;
    glm::vec3 ambientSky{0.0f}, ambientEquator{0.0f}, ambientGround{0.0f};
    glm::vec3 skyTop{0.0f}, skyHorizon{0.0f}, skyGround{0.0f};
    bool colorCorrection = false;
    float ccSaturation = 1, ccContrast = 1;
    glm::vec3 ccGain{1.0f};

    size_t drawCount() const { return items.size(); }
};

// Gathers a RenderFrame from the registry at the current screen size.
class FrameBuilder {
public:
    static void Build(RenderFrame& out);
};

}  // namespace engine
