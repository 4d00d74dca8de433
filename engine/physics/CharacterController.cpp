/*
 * Moves an upright capsule through the physics world by sweeping it and reacting to what it meets,
 * instead of letting the solver push it. Move brings the world up to date, frees the capsule if it
 * was placed inside something, walks the horizontal part of the motion, tries a step up if
 * blocked, and then applies the vertical part. Slide does the walking by repeated calls to Sweep,
 * which gathers candidates from the broadphase and casts against each one. At the end the
 * transform, the collision object and the stored centre are updated together, and the next Move
 * relies on their agreement to tell a teleport from its own result.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btSubSimplexConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayShapes.h"

namespace engine {

namespace {
btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// What blocks a controller: solid colliders its layer collides with, outside its own object tree.
// Another character is met by its capsule alone: the colliders below its controller (hit boxes
// on its bones) move with it and would only snag the sweep.
bool Blocks(const btCollisionObject* o, const GameObject* self, uint32_t mask) {
    // Objects without contact response, such as triggers, never block.
    if (!o->hasContactResponse() || PhysicsWorld::Parked(o)) return false;
    Collider* c = PhysicsWorld::ColliderOf(o, -1);
    if (!c) return false;
    const GameObject* g = c->gameObject();
    // Masking with 31 keeps the shift within the 32 bits of the mask.
    if (!((mask >> (g->layer & 31)) & 1u)) return false;
    if (g == self || g->transform()->IsChildOf(self->transform())) return false;
    CharacterController* owner = c->Character();
    // An ordinary collider has no owner and blocks; a controller's capsule is its own owner and
    // blocks. Hit boxes below a controller block only while that controller is inactive, since its
    // capsule then no longer stands in for them.
    return !owner || owner == c || !owner->isActiveAndEnabled();
}

// The solid colliders whose bounds meet the swept bounds.
struct Candidates final : btBroadphaseAabbCallback {
    const GameObject* self;
    uint32_t mask;
    std::vector<const btCollisionObject*>& out;
    Candidates(const GameObject* s, uint32_t m, std::vector<const btCollisionObject*>& o) : self(s), mask(m), out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Blocks(o, self, mask)) out.push_back(o);
        // Returning true keeps the broadphase query going to the next overlap.
        return true;
    }
};

// Casts the capsule against one convex shape; keeps the earliest hit that faces the motion.
void CastAgainst(const btConvexShape* capsule, const btTransform& from, const btTransform& to,
                 const btCollisionShape* shape, const btTransform& world, const btVector3& motion, float& best,
                 btVector3& normal, bool& improved) {
    // Each child is cast on its own with its transform carried into world space. `best` is shared
    // between the calls, so a later child counts only if it is hit earlier.
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        auto* c = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < c->getNumChildShapes(); ++i)
            CastAgainst(capsule, from, to, c->getChildShape(i), world * c->getChildTransform(i), motion, best, normal,
                        improved);
        return;
    }
    if (!shape->isConvex()) return;
    // Upright capsules and spheres against our upright capsule: the swept test is a ray
    // against their Minkowski sum, another capsule, and exact.
    int type = shape->getShapeType();
    // A sphere looks the same at any rotation and enters the sum below as a capsule with no
    // straight part.
    bool upright = type == SPHERE_SHAPE_PROXYTYPE;
    float otherHalf = 0, otherRadius = 0;
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        otherRadius = static_cast<const btSphereShape*>(shape)->getRadius();
    } else if (type == CAPSULE_SHAPE_PROXYTYPE) {
        auto* c = static_cast<const btCapsuleShape*>(shape);
        // Takes the world direction of the capsule's axis; its sign does not matter. A tilt beyond
        // about 0.8 degrees (cosine 0.9999) goes to the general cast.
        upright = std::fabs(world.getBasis().getColumn(c->getUpAxis()).y()) > 0.9999f;
        otherHalf = c->getHalfHeight();
        otherRadius = c->getRadius();
    }
    if (upright && capsule->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        auto* own = static_cast<const btCapsuleShape*>(capsule);
        float length = motion.length();
        if (length < 1e-9f) return;
        glm::vec3 dir = ToGlm(motion / length);
        glm::vec3 centre = ToGlm(world.getOrigin());
        // Half lengths and radii add up: our capsule with half length 0.5 and radius 0.5 against a
        // sphere of radius 0.3 becomes a ray against a capsule with half length 0.5 and radius
        // 0.8.
        glm::vec3 half(0, own->getHalfHeight() + otherHalf, 0);
        float t;
        glm::vec3 n;
        if (!RayCapsule(ToGlm(from.getOrigin()), dir, centre - half, centre + half, own->getRadius() + otherRadius, t,
                        n))
            return;
        // The ray gives a distance, while `best` is a fraction of the whole sweep; dividing makes
        // it comparable with the general cast's result.
        float fraction = t / length;
        if (fraction >= best || glm::dot(n, dir) >= 0) return;
        best = fraction;
        normal = ToBt(glm::normalize(n));
        improved = true;
        return;
    }
    btVoronoiSimplexSolver solver;
    btSubsimplexConvexCast cast(capsule, static_cast<const btConvexShape*>(shape), &solver);
    btConvexCast::CastResult r;
    r.m_fraction = best;
    if (!cast.calcTimeOfImpact(from, to, world, world, r)) return;
    // A normal of almost no length cannot be normalized and gives no direction to slide along, so
    // such a hit is dropped.
    if (r.m_fraction >= best || r.m_normal.length2() < 1e-8f) return;
    btVector3 n = r.m_normal.normalized();
    if (n.dot(motion) >= 0) return;  // surfaces we move away from do not block
    best = r.m_fraction;
    normal = n;
    improved = true;
}

// Adds up, over the contacts of one test, the push that moves the probe out of what it overlaps.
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
        // The distance is negative when overlapping, so -d is the depth: a floor contact at -0.02
        // adds 0.02 upward.
        push += n * -d;
        touched = true;
        return 0;
    }
};
}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const glm::vec3& scale) const {
    // A capsule has one radius, so the wider horizontal scale decides: radius 0.5 under scale (2,
    // 1, 3) gives 1.5. Absolute values keep a mirrored object's capsule valid.
    float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
    return CapsuleCollider::MakeShape(radius * across, height * std::fabs(scale.y), 1);
}

glm::vec3 CharacterController::WorldCenter() const { return transform()->TransformPoint(center); }

CharacterController::SweepHit CharacterController::Sweep(const glm::vec3& from, const glm::vec3& motion) const {
    // Sweeps a skin further than asked, so a move that would end inside the skin is a hit.
    SweepHit result;
    float length = glm::length(motion);
    // A motion this short has no usable direction, and the division below needs a length above
    // zero.
    if (length < 1e-6f || !shape_) return result;
    glm::vec3 reach = motion * ((length + skinWidth) / length);
    btVector3 a = ToBt(from), b = ToBt(from + reach);
    btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
    auto* capsule = static_cast<const btConvexShape*>(shape_.get());
    btVector3 lo, hi, lo2, hi2;
    capsule->getAabb(ta, lo, hi);
    capsule->getAabb(tb, lo2, hi2);
    // The box around both end positions covers the whole straight sweep.
    lo.setMin(lo2);
    hi.setMax(hi2);
    // One buffer serves all sweeps to spare an allocation each time. Its contents last only until
    // the next Sweep, so nothing may start another one while the list is being read.
    static std::vector<const btCollisionObject*> found = [] {  // the engine runs on one thread
        std::vector<const btCollisionObject*> v;
        v.reserve(256);
        return v;
    }();
    found.clear();
    Candidates cb(gameObject(), Physics::LayerCollisionMask(gameObject()->layer), found);
    PhysicsWorld::Get().world()->getBroadphase()->aabbTest(lo, hi, cb);
    float best = 1.0f;
    btVector3 normal(0, 0, 0);
    btVector3 sweep = b - a;
    const btCollisionObject* blocker = nullptr;
    // `best` carries over from object to object, so the last one to improve it is the nearest, and
    // `blocker` belongs to `normal`.
    for (const btCollisionObject* o : found) {
        bool improved = false;
        CastAgainst(capsule, ta, tb, o->getCollisionShape(), o->getWorldTransform(), sweep, best, normal, improved);
        if (improved) blocker = o;
    }
    if (best >= 1.0f) return result;
    result.hit = true;
    result.controller = dynamic_cast<CharacterController*>(PhysicsWorld::ColliderOf(blocker, -1)) != nullptr;
    result.distance = best * (length + skinWidth);
    result.normal = ToGlm(normal);
    // With a motion of 0.5 and a skin of 0.08 the sweep is 0.58 long; a hit halfway is at 0.29 and
    // allows 0.21 of travel. A hit closer than the skin gives 0, never a step backward.
    result.travel = std::clamp(result.distance - skinWidth, 0.0f, length);
    return result;
}

glm::vec3 CharacterController::Depenetrate(glm::vec3 c) const {
    btCollisionObject probe;
    probe.setCollisionShape(shape_.get());
    // Pushing out of one collider can push into another, so the test is repeated from the new
    // place, at most four times, and ends early once nothing overlaps.
    for (int i = 0; i < 4; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
        PenetrationCallback cb(gameObject(), &probe, Physics::LayerCollisionMask(gameObject()->layer));
        PhysicsWorld::Get().world()->contactTest(&probe, cb);
        if (!cb.touched) break;
        c += ToGlm(cb.push);
    }
    return c;
}

// Moves from `c` along `motion`, bending around up to four surfaces, and returns the new centre;
// motion left after the fourth is dropped. Flags are added to those already in `flags`.
glm::vec3 CharacterController::Slide(glm::vec3 c, glm::vec3 motion, int& flags, bool* stepWorthy) const {
    float minUp = std::cos(glm::radians(slopeLimit));
    for (int i = 0; i < 4 && glm::dot(motion, motion) > 1e-10f; ++i) {
        SweepHit h = Sweep(c, motion);
        if (!h.hit) return c + motion;
        float length = glm::length(motion);
        glm::vec3 dir = motion / length;
        float travel = h.travel;
        c += dir * travel;
        // The slope limit splits normals three ways: at 45 degrees, a y of 0.707 or more is
        // ground, -0.707 or less is ceiling, and the rest are walls.
        if (h.normal.y >= minUp) {
            flags |= CollisionFlags::Below;
        } else if (h.normal.y <= -minUp) {
            flags |= CollisionFlags::Above;
        } else {
            flags |= CollisionFlags::Sides;
            // Other controllers are walked around, never climbed.
            if (stepWorthy && !h.controller) *stepWorthy = true;
        }
        motion = dir * (length - travel);
        // Removes the part that runs into the surface: a remainder of (0.3, 0, 0.4) against a wall
        // with normal (-1, 0, 0) becomes (0, 0, 0.4). On a ramp the same step turns horizontal
        // motion uphill.
        motion -= h.normal * glm::dot(motion, h.normal);  // slide along the surface
    }
    return c;
}

int CharacterController::Move(const glm::vec3& motion) {
    flags_ = CollisionFlags::None;
    if (!isActiveAndEnabled()) return flags_;
    PhysicsWorld& w = PhysicsWorld::Get();
    // The sweeps read collision objects, not transforms, so pending changes must reach the world
    // first. The second sync builds the capsule when it is missing or its dimensions have changed.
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
    // Only a teleport (or the first move) can leave the capsule inside something: moves keep
    // their skin, and bodies pushed into it are pushed out by the solver.
    glm::vec3 c = start;
    if (!moved_ || glm::any(glm::greaterThan(glm::abs(start - lastCenter_), glm::vec3(1e-5f)))) c = Depenetrate(start);
    glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    float vertical = motion.y;
    int flags = CollisionFlags::None;

    // Walk; when something blocks the way, try again lifted by the step offset and keep
    // whichever got further, then come down by the lift and the vertical part of the motion.
    float lifted = 0.0f;
    bool stepWorthy = false;
    glm::vec3 walked = Slide(c, horizontal, flags, &stepWorthy);
    if (stepWorthy && stepOffset > 0) {
        SweepHit up = Sweep(c, glm::vec3(0, stepOffset, 0));
        // A low ceiling shortens the lift to what fits under it.
        float lift = up.hit ? up.travel : stepOffset;
        int stepFlags = CollisionFlags::None;
        glm::vec3 stepped = Slide(c + glm::vec3(0, lift, 0), horizontal, stepFlags);
        // Compares horizontal progress only, so height gained on a slope does not decide between
        // the two walks.
        auto flat = [&](const glm::vec3& p) { return glm::length(glm::vec2(p.x - c.x, p.z - c.z)); };
        if (lift > 0 && flat(stepped) > flat(walked) + 1e-4f) {
            walked = stepped;
            // The flags of the lifted walk replace the first ones; a ledge that was climbed is
            // then not reported as a side hit.
            flags = stepFlags;
            lifted = lift;
        }
    }
    c = walked;
    // The lift is taken back here: with a vertical motion of -0.1 and a lift of 0.3 the capsule
    // goes down 0.4 and lands on the ledge, or on the floor if there is none.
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
                // The slide may have set Below on the way; it is cleared, and the ground probe
                // further down decides whether the capsule now stands.
                flags &= ~CollisionFlags::Below;
                flags |= CollisionFlags::Sides;
            }
        } else {
            c.y += down;
        }
    } else if (down > 0) {
        // Going up uses Slide, so a ceiling sets Above and a slanted one is followed.
        c = Slide(c, glm::vec3(0, down, 0), flags);
    }
    // Keeps a level walk grounded although nothing was swept downward. It is skipped for upward
    // motion, so the floor a jump has just left is not found again.
    if (!(flags & CollisionFlags::Below) && vertical <= 0) {
        SweepHit g = Sweep(c, glm::vec3(0, -0.02f, 0));
        if (g.hit && g.normal.y >= std::cos(glm::radians(slopeLimit))) flags |= CollisionFlags::Below;
    }

    Transform* t = transform();
    // Moves by the difference, since the capsule's centre need not be the object's position.
    t->SetPosition(t->position() + (c - start));
    if (object_) {
        // Puts the collision object and its broadphase bounds at the new place at once, so sweeps
        // made before the next sync meet this character where it now is.
        object_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
        w.world()->updateSingleAabb(object_.get());
    }
    flags_ = flags;
    grounded_ = (flags & CollisionFlags::Below) != 0;
    moved_ = true;
    lastCenter_ = c;
    float dt = Time::deltaTime;
    // Derived from the distance really covered, so walking straight into a wall gives about zero,
    // whatever motion was asked for.
    velocity_ = dt > 0 ? (c - start) / dt : glm::vec3(0.0f);
    return flags_;
}

}  // namespace engine
