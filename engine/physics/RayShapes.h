#pragma once
#include <glm/glm.hpp>

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace engine {

// Exact ray tests against the shapes colliders build (box, sphere, capsule, and compounds of
// them), much cheaper than Bullet's general convex casts. A ray starting inside a shape does
// not hit it.
struct RayShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
    int child = -1;  // the compound child that was hit
};

// The ray (unit direction) against the capsule around segment a-b: distance and outward normal.
bool RayCapsule(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& a, const glm::vec3& b,
                float radius, float& distance, glm::vec3& normal);

// False when the ray misses within maxDistance. `known` is false for shapes it cannot test.
bool RayTestShape(const btCollisionShape* shape, const btTransform& world, const glm::vec3& origin,
                  const glm::vec3& direction, float maxDistance, RayShapeHit& hit, bool& known);

}  // namespace engine
