#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;
class btTransform;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Per-axis freezes, combinable with |.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
};

// A simulated body made of the solid colliders on its own object. The physics step moves
// the object; moving the object by hand moves the body there (keeping its velocity).
// Fields are read at every physics step, so changing them takes effect at the next one.
class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;  // velocity lost per second, as a fraction: v *= 1 - drag * dt
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform; pushes dynamic bodies
    int constraints = RigidbodyConstraints::None;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void MovePosition(const glm::vec3& position);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void Rebuild();          // recreates the body from the colliders on the object
    void PreStep(float dt);  // applies field changes, hand moves and drag
    void FollowTransform();  // puts the body where its object was moved to
    void PostStep();         // writes the simulated pose to the transform
    // The body's pose for its object's: a lone collider's centre is the body's origin.
    btTransform BodyPose(const glm::vec3& position, const glm::quat& rotation) const;
    Collider* ColliderAt(int child) const;
    void ApplyMode();

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> placeholder_;
    std::vector<Collider*> parts_;
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngular_{0.0f};
    glm::vec3 lastPosition_{0.0f};
    glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 preStepVelocity_{0.0f};
    glm::vec3 shapeOffset_{0.0f};  // the lone collider's centre in the body's frame
    float appliedMass_ = -1.0f;
    int appliedConstraints_ = -1;
    bool appliedKinematic_ = false;
    bool appliedGravity_ = true;
    bool registered_ = false;
    int builtLayer_ = -1;
    int index_ = -1;
};

}  // namespace engine
