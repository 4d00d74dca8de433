#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Something attached to a GameObject. Plain components (colliders, renderers, the transform)
// have no update; behaviours add the lifecycle.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    void SendMessage(std::string_view message, const MessageArg& arg = {}) const;
    void BroadcastMessage(std::string_view message, const MessageArg& arg = {}) const;

    // The receivers of this component type; derived types chain their base's table.
    virtual const MessageTable* Messages() const { return nullptr; }

protected:
    friend class GameObject;
    friend class Engine;
    // Engine-side hooks for plain components (physics and render register themselves here).
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    void DestroyNow() override;
    virtual bool IsBehaviour() const { return false; }

    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
