#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every handle to it; cleared when the object is destroyed,
// so a handle to a destroyed object reads as empty instead of dangling.
struct LifeCell {
    bool alive = true;
};

class Object {
public:
    // The life cell is made with the object: the first reference to it, often in the middle of
    // play (the first shot at a pooled monster), then costs no allocation.
    Object() : life_(std::make_shared<LifeCell>()), serial_(++nextSerial_) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    // Destruction is deferred to the end of the frame (or after `delay` seconds of game time).
    static void Destroy(Object* obj, float delay = 0.0f);
    bool IsDestroyPending() const { return destroyPending_; }

    const std::shared_ptr<LifeCell>& Life();
    // Creation order: a stable order for sets of objects (addresses differ from run to run).
    uint64_t serial() const { return serial_; }

protected:
    friend class Engine;
    friend class GameObject;
    void MarkDead() {
        if (life_) life_->alive = false;
    }
    virtual void DestroyNow() = 0;

private:
    std::shared_ptr<LifeCell> life_;
    uint64_t serial_;
    static inline uint64_t nextSerial_ = 0;
    bool destroyPending_ = false;
};

// A non-owning handle that reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) cell_ = static_cast<Object*>(p)->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Get()) {
        if (ptr_) cell_ = static_cast<Object*>(ptr_)->Life();
    }

    T* Get() const { return (cell_ && cell_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    void Reset() {
        ptr_ = nullptr;
        cell_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeCell> cell_;
};

}  // namespace engine
