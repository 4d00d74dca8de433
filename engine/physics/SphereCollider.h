#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeParams() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
};

}  // namespace engine
