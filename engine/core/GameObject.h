#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

struct Scene;

// A named node of the scene: tag, layer, active flag, its transform, its components and,
// through the transform, its children (which it owns).
class GameObject final : public Object {
public:
    // Creates an object in the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    Scene* scene() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) raw->executionOrder_ = T::kExecutionOrder;
        Attach(std::move(c));
        return raw;
    }

    // The lookups pass over components already marked for destruction: they are gone at the
    // end of the frame, and whoever marked them has let go. Transform is never destroyed alone.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
            return nullptr;
        }
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents<T>(out);
        for (Transform* c : transform_.children()) c->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the receiver named `message` on every component of this object that has one.
    // Returns whether any received it; a missing receiver is not an error.
    bool SendMessage(std::string_view message, const MessageArg& arg = {});
    // SendMessage to this object and every active descendant.
    bool BroadcastMessage(std::string_view message, const MessageArg& arg = {});
    bool SendMessageUpwards(std::string_view message, const MessageArg& arg = {});
    // SendMessage for a message whose receiver must be there (a step of the game's flow, not a
    // notice): a debug build reports on standard error when nothing received it.
    bool SendRequiredMessage(std::string_view message, const MessageArg& arg = {});

    // Active objects by name, or by path from a root ("Root/Child").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

private:
    friend class Engine;
    friend class Transform;
    friend class Behaviour;
    friend void DontDestroyOnLoad(GameObject* go);
    friend class Component;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    void Reparent(GameObject* newParent);
    void RefreshTree();  // re-evaluates every behaviour below after an activity change
    void DestroyNow() override;
    void NotifyDestroy();
    void DestroyComponent(Component* c);

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // set on roots only
    bool activeSelf_ = true;
    bool inBuildList_ = false;
    bool dying_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inactive) const {
    return gameObject_->GetComponentInChildren<T>(inactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool inactive) const {
    gameObject_->GetComponentsInChildren<T>(out, inactive);
}

// Finds the first live component of type T in every loaded scene (slow: for set-up, not frames).
template <class T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace engine
