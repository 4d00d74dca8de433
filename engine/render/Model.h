#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// A model composed of rigid parts, each carried by a bone named in the object tree under the
// renderer (procedural rigs move the bones; the parts follow).
struct Model {
    struct Part {
        std::shared_ptr<Mesh> mesh;
        std::string bone;        // transform path below the renderer's root bone; "" = the root itself
        glm::mat4 offset{1.0f};  // part placement in the bone's space
        int material = 0;        // index into the renderer's materials
    };
    std::string name;
    std::vector<Part> parts;

    Model& Add(std::shared_ptr<Mesh> mesh, std::string bone, const glm::mat4& offset = glm::mat4(1.0f),
               int material = 0) {
        parts.push_back({std::move(mesh), std::move(bone), offset, material});
        return *this;
    }
};

}  // namespace engine
