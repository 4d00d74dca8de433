#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/battle/PoolableObject.h"

namespace game {

// Idle objects of component type T, handed out first in, first out. It grows when a burst
// outruns what was prepared; the objects come back through their PoolableObject. Spares made
// with the queue and held back serve those bursts first, so growing does not reach the heap in play.
template <class T>
class GameObjectQueue {
public:
    using PushEvent = PoolableObject::PushEvent;

    std::shared_ptr<engine::Prefab> itemPrefab;
    engine::Transform* parent = nullptr;

    // The objects call back into this queue: it stays where it was built.
    GameObjectQueue() = default;
    GameObjectQueue(const GameObjectQueue&) = delete;
    GameObjectQueue& operator=(const GameObjectQueue&) = delete;
    ~GameObjectQueue() {
        for (auto& o : created_)
            if (PoolableObject* p = o.Get()) p->Setup(nullptr);
    }

    // `count` objects wait in the queue (Count()); `spares` more are made now and held back.
    void Init(std::shared_ptr<engine::Prefab> prefab, engine::Transform* parentTransform, int count, int spares = 0) {
        itemPrefab = std::move(prefab);
        parent = parentTransform;
        count = count > 0 ? count : 0;
        spares = spares > 0 ? spares : 0;
        const size_t most = size_t(count + spares);
        Reserve(std::max(most, size_t(count) * 2));
        created_.reserve(std::max(most, size_t(count) * 2));
        spares_.reserve(size_t(spares));
        for (int i = 0; i < count + spares; ++i) {
            PoolableObject* p = Create();
            if (!p) return;
            p->gameObject()->SetActive(false);
            if (i < count) {
                Enqueue(p);
            } else {
                p->SetIdle(true);
                spares_.push_back(p);
            }
        }
    }

    // A fresh, active object when the queue is empty; null only without a usable template.
    T* Pop() {
        if (size_ > 0) {
            PoolableObject* p = Dequeue();
            p->SetIdle(false);
            return p->gameObject()->template GetComponent<T>();
        }
        PoolableObject* p = nullptr;
        // In the order they were made, as objects made on demand would be.
        while (!p && nextSpare_ < spares_.size()) p = spares_[nextSpare_++].Get();
        if (p) {
            p->SetIdle(false);
            p->gameObject()->SetActive(true);  // handed out as a fresh one would be
        } else {
            p = Create();
        }
        return p ? p->gameObject()->template GetComponent<T>() : nullptr;
    }

    // Objects without a T, and objects already waiting here, are left alone.
    void Push(PoolableObject* obj) {
        if (!obj || obj->isIdle()) return;
        engine::GameObject* go = obj->gameObject();
        if (!go->template GetComponent<T>()) return;
        go->SetActive(false);
        go->transform()->SetParent(parent, false);
        Enqueue(obj);
    }

    size_t Count() const { return size_; }

    // Calls `f` with each object of this queue that is out in play (not waiting here).
    template <class F>
    void ForEachInPlay(F&& f) const {
        for (const engine::Ref<PoolableObject>& o : created_)
            if (PoolableObject* p = o.Get(); p && !p->isIdle() && p->gameObject()->activeInHierarchy())
                if (T* t = p->gameObject()->template GetComponent<T>()) f(*t);
    }

private:
    PoolableObject* Create() {
        if (!itemPrefab) return nullptr;
        engine::GameObject* go = itemPrefab->Instantiate(parent);
        if (!go->template GetComponent<T>()) {
            engine::Object::Destroy(go);
            return nullptr;
        }
        go->transform()->localPosition = glm::vec3(0.0f);
        go->transform()->localScale = glm::vec3(1.0f);
        auto* p = go->AddComponent<PoolableObject>();
        p->Setup([this](PoolableObject* o) { Push(o); });
        created_.push_back(p);
        return p;
    }

    // A ring over a vector: steady push and pop never touch the heap.
    void Enqueue(PoolableObject* p) {
        if (size_ == ring_.size()) Reserve(ring_.empty() ? 8 : ring_.size() * 2);
        ring_[(head_ + size_) % ring_.size()] = p;
        ++size_;
        p->SetIdle(true);
    }
    PoolableObject* Dequeue() {
        PoolableObject* p = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --size_;
        return p;
    }
    void Reserve(size_t capacity) {
        if (capacity <= ring_.size()) return;
        std::vector<PoolableObject*> next(capacity, nullptr);
        for (size_t i = 0; i < size_; ++i) next[i] = ring_[(head_ + i) % ring_.size()];
        ring_ = std::move(next);
        head_ = 0;
    }

    std::vector<engine::Ref<PoolableObject>> created_;
    std::vector<engine::Ref<PoolableObject>> spares_;  // made with the queue; from nextSpare_ on not yet handed out
    size_t nextSpare_ = 0;
    std::vector<PoolableObject*> ring_;
    size_t head_ = 0;
    size_t size_ = 0;
};

}  // namespace game
