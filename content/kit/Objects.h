#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace content::kit {

// A child object of `parent` at a local position.
engine::GameObject* Child(engine::GameObject& parent, std::string name, glm::vec3 at = glm::vec3(0.0f));

// Draws `mesh` on `go` with a shared material.
engine::MeshRenderer* Draw(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material);
// Draws `mesh` on `go` with a material of its own; an unlit one shows its colour whatever the light.
engine::MeshRenderer* Draw(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh, const char* material,
                           const glm::vec4& color, bool lit = true);

}  // namespace content::kit
