#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The idle objects of one monster template, first in, first out. Filled once per run at load
// time; spawning takes from it and dead monsters come back, so a stage never creates one.
class MonsterObjectPool : public engine::Behaviour {
public:
    // A ring over a vector sized at load: steady taking and giving back never touches the heap.
    class Queue {
    public:
        size_t Count() const { return size_; }
        void Enqueue(engine::GameObject* go);
        engine::GameObject* Dequeue();  // null when empty
        bool Contains(const engine::GameObject* go) const;
        engine::GameObject* At(size_t i) const { return ring_[(head_ + i) % ring_.size()]; }  // i < Count()
        void Reserve(size_t capacity);

    private:
        std::vector<engine::GameObject*> ring_;
        size_t head_ = 0;
        size_t size_ = 0;
    };

    Queue list;

    MonsterObjectPool() { wantsUpdate_ = false; }

    // An idle object, or null when all are out.
    engine::GameObject* Get() { return list.Dequeue(); }
    // Takes an object back; one already waiting here is not queued twice.
    void Set(engine::GameObject* go);
    Queue& GetObject() { return list; }

    // Loads "Assetbundle/Monster/<assetbundle>/<name>" and creates `count` objects under
    // `parent`, one per frame, each deactivated and queued. A missing template leaves it empty.
    engine::Routine LoadObjects(int count, std::string assetbundle, std::string name, engine::Transform* parent);

    static std::string TemplatePath(const std::string& assetbundle, const std::string& name) {
        return "Assetbundle/Monster/" + assetbundle + "/" + name;
    }
};

}  // namespace game
