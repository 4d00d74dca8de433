#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A fixed ring of copies of one template. Get hands out the next copy in turn, the oldest
// again once the ring has gone round, whether or not it is still showing: bursts cut the
// oldest effect short instead of creating more.
class GameObjectPool {
public:
    int Index = 0;
    int Count = 0;
    std::vector<engine::Ref<engine::GameObject>> List;

    GameObjectPool() = default;
    GameObjectPool(int count, std::string_view name) { Init(count, name, nullptr); }
    GameObjectPool(int count, std::string_view name, engine::Transform* parent) { Init(count, name, parent); }

    // A missing template leaves every slot empty.
    void Init(int count, std::string_view name, engine::Transform* parent);
    // The caller places and activates it; null when the slot is empty.
    engine::GameObject* Get();
};

}  // namespace game
