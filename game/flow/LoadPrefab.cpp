/*
 * Instantiates the template found at path as a child with a neutral local transform, then destroys
 * this component.
 */
#include "game/flow/LoadPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"

namespace game {

void LoadPrefab::Preload() {
    if (IsDestroyPending()) return;  // already done
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    // A failed load keeps the component, so Preload can be tried again.
    if (!prefab) return;
    go = prefab->Instantiate(transform());
    engine::Transform* t = go->transform();
    t->localPosition = glm::vec3(0.0f);
    t->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    t->localScale = glm::vec3(1.0f);
    engine::Object::Destroy(this);
}

}  // namespace game
