/*
 * Turns collider sizes and the object's scale into Bullet shapes. Scale is baked into the
 * dimensions, so a new scale needs a new shape, or Rescale for a box. Negative scales count by
 * magnitude, and tiny or zero sizes are raised to a small minimum so that no shape degenerates.
 */
#include <algorithm>
#include <cmath>
#include <new>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

namespace {
glm::vec3 BoxHalf(const glm::vec3& size, const glm::vec3& scale) {
    return glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(1e-4f));
}
// A box's margin lies inside its extents in Bullet; keep it small for thin boxes.
float BoxMargin(const glm::vec3& half) { return std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f); }
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    glm::vec3 half = BoxHalf(size, scale);
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // A half thickness of 0.02 gets a margin of 0.01, since 0.04 would exceed the box itself.
    shape->setMargin(BoxMargin(half));
    return shape;
}

bool BoxCollider::Rescale(btCollisionShape& shape, const glm::vec3& scale) const {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    // The same box made again in its own storage: a box scaled by animation allocates nothing.
    auto* box = static_cast<btBoxShape*>(&shape);
    glm::vec3 half = BoxHalf(size, scale);
    // The address survives, so pointers to the shape stay valid, but settings made on the old box
    // are lost and bounds or inertia computed from it are stale.
    box->~btBoxShape();
    box = new (box) btBoxShape(btVector3(half.x, half.y, half.z));
    box->setMargin(BoxMargin(half));
    return true;
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1,-3,2) becomes
    // 1.5.
    float s = std::max(std::fabs(scale.x), MaxAbs(scale.y, scale.z));
    return std::make_unique<btSphereShape>(std::max(1e-4f, radius * s));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(float radius, float height, int axis) {
    radius = std::max(1e-4f, radius);
    // Height includes the round ends, while Bullet wants the cylinder alone: radius 0.5 and height
    // 2 leave 1. Too small a height leaves a sphere.
    float cylinder = std::max(0.0f, height - 2.0f * radius);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    // Clamped because it indexes the scale vector below.
    int axis = std::clamp(direction, 0, 2);
    float along = std::fabs(scale[axis]);
    float across = axis == 0   ? MaxAbs(scale.y, scale.z)
                   : axis == 1 ? MaxAbs(scale.x, scale.z)
                               : MaxAbs(scale.x, scale.y);
    return MakeShape(radius * across, height * along, axis);
}

}  // namespace engine
