#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full extents) around `center`.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeParams() const override { return {size, 0.0f}; }
    bool Rescale(btCollisionShape& shape, const glm::vec3& scale) const override;
};

}  // namespace engine
