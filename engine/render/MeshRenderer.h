#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws one mesh with the object's transform.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() : Renderer(Kind::Mesh) {}
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
