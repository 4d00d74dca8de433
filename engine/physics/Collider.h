#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class CharacterController;
class Rigidbody;
class PhysicsWorld;

// A collision volume on an object; it follows the object's world transform at every physics
// step (bones moved by animation included). Solid colliders block rigid bodies and character
// controllers; triggers only report overlaps (OnTriggerEnter / OnTriggerExit on both objects).
// The object's layer picks its row of the collision matrix.
class Collider : public Behaviour {
public:
    ~Collider() override;

    glm::vec3 center{0.0f};
    bool isTrigger = false;

    // The rigid body on the same object that carries this collider, if any.
    Rigidbody* attachedRigidbody() const { return attached_; }
    // The character this collider belongs to: the nearest character controller on its object
    // or above (itself if it is one). Kept until the hierarchy or the set of controllers changes.
    CharacterController* Character() const;

protected:
    Collider();  // out of line: the Bullet members need complete types
    void OnEnable() override;
    void OnDisable() override;

    // The shape in the collider's frame (centre not applied) for the object's world scale.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
    // Changes when a shape parameter changes, so the shape is rebuilt.
    virtual glm::vec4 ShapeParams() const = 0;
    // Character controllers stay upright whatever the object's rotation.
    virtual bool FollowsRotation() const { return true; }
    // Fits the built shape to a new world scale in place (same parameters); false when the
    // shape must be built anew.
    virtual bool Rescale(btCollisionShape& /*shape*/, const glm::vec3& /*scale*/) const { return false; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    // Rebuilds the shape when its parameters or the object's scale changed; true when rebuilt.
    bool RefreshShape() { return RefreshShape(transform()->lossyScale()); }
    bool RefreshShape(const glm::vec3& scale);  // the object's world scale, when the caller has it

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own collision object while not on a rigid body
    Rigidbody* attached_ = nullptr;
    glm::vec4 builtParams_{-1.0f};
    glm::vec3 builtScale_{0.0f};
    glm::vec3 builtCenter_{0.0f};  // the centre a rigid body built this part with
    int builtLayer_ = -1;
    uint64_t syncedStamp_ = 0;  // the world pose the collision object last took
    glm::vec3 syncedCenter_{0.0f};
    bool builtTrigger_ = false;
    bool registered_ = false;
    int index_ = -1;        // slot in the world's collider list
    int parkedIndex_ = -1;  // slot in the world's list of parked colliders
    mutable CharacterController* character_ = nullptr;
    mutable uint64_t characterHierarchy_ = 0;  // the versions it was found with
    mutable uint64_t characterControllers_ = 0;
};

}  // namespace engine
