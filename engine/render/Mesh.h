#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GpuSlot.h"

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half size
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
};

// Triangles with positions, normals, texture coordinates and vertex colours. Primitives are
// centred on the origin, one unit across unless sized otherwise, +Y up.
class Mesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
        glm::vec4 color{1.0f};
    };

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    Bounds bounds;
    uint32_t version = 1;  // bump after editing

    void RecalculateBounds();
    int triangleCount() const { return int(indices.size() / 3); }

    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along Y: total height includes both caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int rings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // In the XZ plane facing +Y; `tiling` repeats the texture across it.
    static std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(10.0f), int cells = 1, float tiling = 1.0f);
    // A unit quad in the XY plane facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> Quad();

    // Registers "Meshes/Box", "Meshes/Sphere", ... with Resources.
    static void RegisterResources();

    GpuSlot gpu{GpuSlot::Kind::Mesh};  // the renderer's bookkeeping
};

}  // namespace engine
