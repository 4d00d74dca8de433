/*
 * Provides the two basic steps other builders start from: making a child object at a local
 * position, and putting a mesh renderer on an object. The Draw that takes a colour makes a
 * material and passes it to the other Draw, so renderers are set up in one place.
 */
#include "content/kit/Objects.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content::kit {

engine::GameObject* Child(engine::GameObject& parent, std::string name, glm::vec3 at) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), parent.transform());
    go->transform()->localPosition = at;
    return go;
}

engine::MeshRenderer* Draw(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material) {
    auto* look = go.AddComponent<engine::MeshRenderer>();
    look->mesh = std::move(mesh);
    look->SetSharedMaterial(std::move(material));
    return look;
}

engine::MeshRenderer* Draw(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh, const char* material,
                           const glm::vec4& color, bool lit) {
    // A new material for every call means that changing its colour later leaves other objects
    // alone.
    auto m = std::make_shared<engine::Material>(material, color);
    m->lit = lit;
    return Draw(go, std::move(mesh), std::move(m));
}

}  // namespace content::kit
