/*
 * Creates the copies up front, inactive, so Get only advances an index and allocates nothing.
 */
#include "game/common/GameObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"

namespace game {

void GameObjectPool::Init(int count, std::string_view name, engine::Transform* parent) {
    // A negative count becomes 0; cast to size_t it would ask for an enormous list.
    Count = std::max(0, count);
    Index = 0;
    List.assign(size_t(Count), engine::Ref<engine::GameObject>());
    auto prefab = engine::Resources::Load<engine::Prefab>(name);
    if (!prefab) return;
    for (auto& slot : List) {
        engine::GameObject* go = prefab->Instantiate(parent);
        go->transform()->localScale = glm::vec3(1.0f);
        go->SetActive(false);
        slot = go;
    }
}

engine::GameObject* GameObjectPool::Get() {
    if (Count <= 0) return nullptr;
    // With three slots Index runs to 3 after the last one, and the next call wraps to slot 0.
    int i = Index >= Count ? 0 : Index;
    Index = i + 1;
    return List[size_t(i)].Get();
}

}  // namespace game
