/*
 * Creates a named root and runs the builder on it inside a BuildScope, which also covers the
 * placing of the root where a pose is given.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject* Prefab::Instantiate(Transform* parent) const {
    BuildScope scope;
    GameObject* go = GameObject::Create(name_, parent);
    if (go && build_) build_(*go);
    return go;
}

GameObject* Prefab::Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent) const {
    BuildScope scope;
    GameObject* go = GameObject::Create(name_, parent);
    if (!go) return nullptr;
    if (build_) build_(*go);
    // Set after the builder, so the caller's pose replaces any it gave the root.
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    return go;
}

}  // namespace engine
