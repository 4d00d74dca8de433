#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center`: `height` is the full length including both caps (never less
// than twice the radius), `direction` the axis it runs along (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    // A capsule shape for these dimensions, shared with the character controller.
    static std::unique_ptr<btCollisionShape> MakeShape(float radius, float height, int axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeParams() const override { return {radius, height, float(direction), 0.0f}; }
};

}  // namespace engine
