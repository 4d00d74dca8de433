/*
 * Keeps a monster template's idle objects in a ring buffer and fills it while loading. LoadObjects
 * queues new objects over several frames, Set puts returned ones at the tail, and Dequeue hands
 * out the oldest, so head_ and size_ alone say which slots are live.
 */
#include "game/battle/MonsterObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"

namespace game {

void MonsterObjectPool::Queue::Reserve(size_t capacity) {
    if (capacity <= ring_.size()) return;
    std::vector<engine::GameObject*> next(capacity, nullptr);
    // Unrolls the ring so the oldest object lands in slot 0: with 8 slots, head_ 6 and size_ 3,
    // slots 6, 7 and 0 move to 0, 1 and 2.
    for (size_t i = 0; i < size_; ++i) next[i] = ring_[(head_ + i) % ring_.size()];
    ring_ = std::move(next);
    head_ = 0;
}

void MonsterObjectPool::Queue::Enqueue(engine::GameObject* go) {
    // Also true for a ring with no slots yet, so the modulo below never divides by zero.
    if (size_ == ring_.size()) Reserve(std::max<size_t>(8, ring_.size() * 2));
    ring_[(head_ + size_) % ring_.size()] = go;
    ++size_;
}

engine::GameObject* MonsterObjectPool::Queue::Dequeue() {
    if (size_ == 0) return nullptr;
    engine::GameObject* go = ring_[head_];
    head_ = (head_ + 1) % ring_.size();
    --size_;
    return go;
}

bool MonsterObjectPool::Queue::Contains(const engine::GameObject* go) const {
    for (size_t i = 0; i < size_; ++i)
        if (ring_[(head_ + i) % ring_.size()] == go) return true;
    return false;
}

void MonsterObjectPool::Set(engine::GameObject* go) {
    if (!go || list.Contains(go)) return;
    list.Enqueue(go);
}

engine::Routine MonsterObjectPool::LoadObjects(int count, std::string assetbundle, std::string name,
                                               engine::Transform* parent) {
    co_await engine::NextFrame{};
    auto prefab = engine::Resources::Load<engine::Prefab>(TemplatePath(assetbundle, name));
    if (!prefab) co_return;
    list.Reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = prefab->Instantiate(parent);
        go->SetActive(false);
        list.Enqueue(go);
        co_await engine::NextFrame{};
    }
}

}  // namespace game
