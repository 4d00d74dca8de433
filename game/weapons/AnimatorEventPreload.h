#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"

namespace game {

// Instantiates the template at `resourcePath` + name for each name, under `parent` at its
// origin, and hands each copy to `keep(name, copy)`. Names without a template are skipped.
template <class Keep>
void PreloadEventObjects(const std::string& resourcePath, const std::vector<std::string>& names,
                         engine::Transform* parent, Keep&& keep) {
    for (const std::string& name : names) {
        auto prefab = engine::Resources::Load<engine::Prefab>(resourcePath + name);
        if (!prefab) continue;
        engine::GameObject* copy = prefab->Instantiate(parent);
        copy->transform()->localPosition = glm::vec3(0.0f);
        keep(name, copy);
    }
}

}  // namespace game
