#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// What a Move touched, combinable with |.
struct CollisionFlags {
    enum : int { None = 0, Sides = 1, Above = 2, Below = 4 };
};

// An upright capsule moved by Move(): it slides along solid colliders with convex sweeps,
// keeps `skinWidth` away from them, climbs ledges up to `stepOffset` and knows whether it
// stands on ground no steeper than `slopeLimit`. It ignores triggers and the colliders of its
// own object and children. A disabled controller neither collides nor moves.
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float minMoveDistance = 0.001f;

    int Move(const glm::vec3& motion);  // returns CollisionFlags
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    glm::vec3 velocity() const { return velocity_; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeParams() const override { return {radius, height, 1.0f, 0.0f}; }
    bool FollowsRotation() const override { return false; }

private:
    struct SweepHit {
        bool hit = false;
        float distance = 0.0f;  // to the first contact along the sweep
        float travel = 0.0f;    // how far the move may go and keep its skin
        glm::vec3 normal{0.0f};
        bool controller = false;  // the blocker is another character controller
    };
    SweepHit Sweep(const glm::vec3& from, const glm::vec3& motion) const;
    glm::vec3 Slide(glm::vec3 c, glm::vec3 motion, int& flags, bool* stepWorthy = nullptr) const;
    glm::vec3 Depenetrate(glm::vec3 c) const;
    glm::vec3 WorldCenter() const;

    bool grounded_ = false;
    bool moved_ = false;
    glm::vec3 lastCenter_{0.0f};
    int flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
