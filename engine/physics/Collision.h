#pragma once
#include <array>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};   // points from the other collider toward this object
    float separation = 0.0f;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact that began, as seen by one of the two objects.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;
    glm::vec3 relativeVelocity{0.0f};  // the other body's velocity minus this body's, just before contact
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};

    const ContactPoint& GetContact(int i) const { return contacts[size_t(i)]; }
};

}  // namespace engine
