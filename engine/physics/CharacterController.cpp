#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// What blocks a controller: solid colliders its layer collides with, outside its own object tree.
bool Blocks(const btCollisionObject* o, const GameObject* self, uint32_t mask) {
    if (!o->hasContactResponse()) return false;
    Collider* c = PhysicsWorld::ColliderOf(o, -1);
    if (!c) return false;
    const GameObject* g = c->gameObject();
    if (g == self || g->transform()->IsChildOf(self->transform())) return false;
    return (mask >> (g->layer & 31)) & 1u;
}

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    const GameObject* self;
    uint32_t mask;
    btVector3 motion;
    SweepCallback(const GameObject* s, uint32_t m, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(s), mask(m), motion(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion) >= 0) return btScalar(1);  // surfaces we move away from do not block
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
    const GameObject* self;
    const btCollisionObject* probe;
    uint32_t mask;
    btVector3 push{0, 0, 0};
    bool touched = false;
    PenetrationCallback(const GameObject* s, const btCollisionObject* p, uint32_t m) : self(s), probe(p), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d >= 0) return 0;
        // The normal points from body 1 toward body 0.
        btVector3 n = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        push += n * -d;
        touched = true;
        return 0;
    }
};
}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const glm::vec3& scale) const {
    float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
    return CapsuleCollider::MakeShape(radius * across, height * std::fabs(scale.y), 1);
}

glm::vec3 CharacterController::WorldCenter() const { return transform()->TransformPoint(center); }

CharacterController::SweepHit CharacterController::Sweep(const glm::vec3& from, const glm::vec3& motion) const {
    // Sweeps a skin further than asked, so a move that would end inside the skin is a hit.
    SweepHit result;
    float length = glm::length(motion);
    if (length < 1e-6f || !shape_) return result;
    glm::vec3 reach = motion * ((length + skinWidth) / length);
    btVector3 a = ToBt(from), b = ToBt(from + reach);
    SweepCallback cb(gameObject(), Physics::LayerCollisionMask(gameObject()->layer), a, b);
    btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
    PhysicsWorld::Get().world()->convexSweepTest(static_cast<btConvexShape*>(shape_.get()), ta, tb, cb, 0.0f);
    if (!cb.hasHit()) return result;
    result.hit = true;
    result.distance = cb.m_closestHitFraction * (length + skinWidth);
    result.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    result.travel = std::clamp(result.distance - skinWidth, 0.0f, length);
    return result;
}

glm::vec3 CharacterController::Depenetrate(glm::vec3 c) const {
    btCollisionObject probe;
    probe.setCollisionShape(shape_.get());
    for (int i = 0; i < 4; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
        PenetrationCallback cb(gameObject(), &probe, Physics::LayerCollisionMask(gameObject()->layer));
        PhysicsWorld::Get().world()->contactTest(&probe, cb);
        if (!cb.touched) break;
        c += ToGlm(cb.push);
    }
    return c;
}

glm::vec3 CharacterController::Slide(glm::vec3 c, glm::vec3 motion, int& flags) const {
    float minUp = std::cos(glm::radians(slopeLimit));
    for (int i = 0; i < 4 && glm::dot(motion, motion) > 1e-10f; ++i) {
        SweepHit h = Sweep(c, motion);
        if (!h.hit) return c + motion;
        float length = glm::length(motion);
        glm::vec3 dir = motion / length;
        float travel = h.travel;
        c += dir * travel;
        if (h.normal.y >= minUp) flags |= CollisionFlags::Below;
        else if (h.normal.y <= -minUp) flags |= CollisionFlags::Above;
        else flags |= CollisionFlags::Sides;
        motion = dir * (length - travel);
        motion -= h.normal * glm::dot(motion, h.normal);  // slide along the surface
    }
    return c;
}

int CharacterController::Move(const glm::vec3& motion) {
    flags_ = CollisionFlags::None;
    if (!isActiveAndEnabled()) return flags_;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncIfDirty();
    if (!object_ || ShapeParams() != builtParams_) w.Sync();
    if (!shape_) return flags_;
    if (glm::length(motion) < minMoveDistance) {
        // Too small to move, but still tell whether we stand on something.
        SweepHit g = Sweep(WorldCenter(), glm::vec3(0, -0.02f, 0));
        grounded_ = g.hit && g.normal.y >= std::cos(glm::radians(slopeLimit));
        velocity_ = glm::vec3(0.0f);
        return flags_;
    }

    glm::vec3 start = WorldCenter();
    glm::vec3 c = Depenetrate(start);
    glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    float vertical = motion.y;
    int flags = CollisionFlags::None;

    // Step up, walk, then come down by the step and the vertical part of the motion.
    float lifted = 0.0f;
    if (stepOffset > 0 && glm::dot(horizontal, horizontal) > 1e-10f) {
        SweepHit up = Sweep(c, glm::vec3(0, stepOffset, 0));
        lifted = up.hit ? up.travel : stepOffset;
        c.y += lifted;
    }
    c = Slide(c, horizontal, flags);
    float down = vertical - lifted;
    if (down < 0) {
        SweepHit h = Sweep(c, glm::vec3(0, down, 0));
        if (h.hit) {
            c.y -= h.travel;
            if (h.normal.y >= std::cos(glm::radians(slopeLimit))) {
                flags |= CollisionFlags::Below;
            } else {
                // Too steep to stand on: slide down along it with what is left.
                float left = -down - h.travel;
                c = Slide(c, glm::vec3(0, -left, 0), flags);
                flags &= ~CollisionFlags::Below;
                flags |= CollisionFlags::Sides;
            }
        } else {
            c.y += down;
        }
    } else if (down > 0) {
        c = Slide(c, glm::vec3(0, down, 0), flags);
    }
    if (!(flags & CollisionFlags::Below) && vertical <= 0) {
        SweepHit g = Sweep(c, glm::vec3(0, -0.02f, 0));
        if (g.hit && g.normal.y >= std::cos(glm::radians(slopeLimit))) flags |= CollisionFlags::Below;
    }

    Transform* t = transform();
    t->SetPosition(t->position() + (c - start));
    if (object_) {
        object_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
        w.world()->updateSingleAabb(object_.get());
    }
    flags_ = flags;
    grounded_ = (flags & CollisionFlags::Below) != 0;
    float dt = Time::deltaTime;
    velocity_ = dt > 0 ? (c - start) / dt : glm::vec3(0.0f);
    return flags_;
}

}  // namespace engine
