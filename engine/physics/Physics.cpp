/*
 * Answers ray and sphere queries against the Bullet world and holds the table of which layers
 * collide. A query first lets PhysicsWorld sync if it is dirty, then has Bullet offer candidates,
 * filters them by layer and trigger rule, and maps what remains back to a Collider through
 * ColliderOf. The ray queries share one visitor and differ only in the callback that receives each
 * hit. Edits to the layer table end in RefilterAll, because broadphase entries carry their own
 * copy of the mask.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// One row per layer, one bit per other layer. The table starts with all bits set and stays
// symmetric because IgnoreLayerCollision writes both rows.
std::array<uint32_t, 32>& Matrix() {
    static std::array<uint32_t, 32> m = [] {
        std::array<uint32_t, 32> a;
        a.fill(0xFFFFFFFFu);
        return a;
    }();
    return m;
}

glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Layer mask and trigger rule shared by the ray queries.
bool Accepts(const btBroadphaseProxy* proxy, uint32_t mask) {
    // The filter group is the single bit of the collider's layer, so the mask is tested against it
    // directly. Parked colliders have group 0 and fail with any mask.
    if (!(uint32_t(proxy->m_collisionFilterGroup) & mask)) return false;
    if (Physics::queriesHitTriggers) return true;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // SyncCollider gives triggers the no-contact-response flag, which is how they are recognised
    // here.
    return o->hasContactResponse();
}

struct RayParams {
    btVector3 from, to;
    float length;
    uint32_t mask;
};

// Infinity is cut to 10000 so the end point stays finite, and a negative limit becomes 0, which
// CastRay rejects. From the origin along (0, 0, 1), a limit of 5 ends at (0, 0, 5).
RayParams Prepare(const Ray& ray, float maxDistance, uint32_t mask) {
    // Only a real limit or infinity: a NaN limit (a broken computation) reaches nothing.
    float len = std::isnan(maxDistance) ? 0.0f : std::clamp(maxDistance, 0.0f, Physics::kMaxRayDistance);
    glm::vec3 to = ray.origin + ray.direction * len;
    return {btVector3(ray.origin.x, ray.origin.y, ray.origin.z), btVector3(to.x, to.y, to.z), len, mask};
}

// Visits the colliders whose bounds the ray crosses, in the broadphase's order, and tests
// each exactly.
template <class OnHit>
struct RayVisitor final : btBroadphaseRayCallback {
    const Ray& ray;
    const RayParams& p;
    OnHit onHit;
    RayVisitor(const Ray& r, const RayParams& pp, OnHit f) : ray(r), p(pp), onHit(f) {
        btVector3 d = p.to - p.from;
        d.normalize();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse instead of a division by
            // zero: direction (0, 0, -1) gives (large, large, -1) with signs 0, 0, 1.
            m_rayDirectionInverse[i] = d[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        // A unit vector dotted with the whole segment gives its length. It is not shortened after
        // a hit, so farther colliders are still visited, as RaycastAll needs.
        m_lambda_max = d.dot(p.to - p.from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (!Accepts(proxy, p.mask)) return true;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        RayShapeHit h;
        bool known;
        bool hit =
            RayTestShape(o->getCollisionShape(), o->getWorldTransform(), ray.origin, ray.direction, p.length, h, known);
        if (!known) hit = Fallback(o, h);
        if (!hit) return true;
        RaycastHit r;
        r.distance = h.distance;
        r.point = ray.origin + ray.direction * h.distance;
        r.normal = h.normal;
        // For a rigid body the child index picks which of its colliders was hit; a collider with
        // its own collision object ignores it.
        r.collider = PhysicsWorld::ColliderOf(o, h.child);
        if (r.collider) onHit(r);
        return true;
    }
    // Shapes without an exact test go through Bullet's own.
    bool Fallback(const btCollisionObject* o, RayShapeHit& h) const {
        btCollisionWorld::ClosestRayResultCallback cb(p.from, p.to);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), p.from),
                                        btTransform(btQuaternion::getIdentity(), p.to),
                                        const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                        o->getWorldTransform(), cb);
        if (!cb.hasHit()) return false;
        // Bullet reports a fraction of the segment: 0.25 on a ray of length 40 is a distance of
        // 10.
        h.distance = cb.m_closestHitFraction * p.length;
        h.normal = ToGlm(cb.m_hitNormalWorld.normalized());
        h.child = -1;
        return true;
    }
};

template <class OnHit>
void CastRay(const Ray& ray, const RayParams& p, OnHit onHit) {
    // Must come before the visitor is built, since its constructor normalizes the segment.
    if (!(p.length > 0) || glm::dot(ray.direction, ray.direction) == 0) return;  // no direction to go
    RayVisitor<OnHit> visitor(ray, p, onHit);
    PhysicsWorld::Get().world()->getBroadphase()->rayTest(p.from, p.to, visitor);
}

struct Overlaps final : btCollisionWorld::ContactResultCallback {
    uint32_t mask;
    const btCollisionObject* probe;
    std::vector<Collider*>& out;
    Overlaps(uint32_t m, const btCollisionObject* pr, std::vector<Collider*>& o) : mask(m), probe(pr), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can also report points that are close but still apart; a distance of exactly 0
        // counts as touching.
        if (cp.getDistance() > 0) return 0;
        // The probe may arrive as either of the two objects, and the child index has to come from
        // the other one.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::ColliderOf(o, probeFirst ? index1 : index0);
        // One collider can produce several contact points, hence the search before adding.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
};
}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncIfDirty();
    RayParams p = Prepare(ray, maxDistance, layerMask);
    RaycastHit found;
    found.distance = Physics::kInfinity;
    CastRay(ray, p, [&found](const RaycastHit& h) {
        // The strict comparison keeps the first reported of two equally distant hits.
        if (h.distance < found.distance) found = h;
    });
    // On a miss the caller's `hit` is left untouched.
    if (!found.collider) return false;
    hit = found;
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance, uint32_t layerMask) {
    out.clear();
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncIfDirty();
    RayParams p = Prepare(ray, maxDistance, layerMask);
    // The visitor reports at most one hit per broadphase entry, so a rigid body with several
    // colliders adds one hit, not one per collider.
    CastRay(ray, p, [&out](const RaycastHit& h) { out.push_back(h); });
    return int(out.size());
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> out;
    RaycastAll(ray, out, maxDistance, layerMask);
    return out;
}

int Physics::OverlapSphere(const glm::vec3& position, float radius, std::vector<Collider*>& out, uint32_t layerMask) {
    out.clear();
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncIfDirty();
    // A zero or negative radius becomes a tiny sphere, so the query then acts as a point test.
    btSphereShape shape(std::max(1e-4f, radius));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
    Overlaps cb(layerMask, &probe, out);
    w.world()->contactTest(&probe, cb);
    return int(out.size());
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& position, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapSphere(position, radius, out, layerMask);
    return out;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Also keeps the shifts below in range, as shifting a 32-bit value by 32 or more is undefined.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    auto& m = Matrix();
    uint32_t b1 = 1u << layer1, b2 = 1u << layer2;
    if (ignore) {
        // Both directions change together: ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3
        // in row 5.
        m[size_t(layer1)] &= ~b2;
        m[size_t(layer2)] &= ~b1;
    } else {
        m[size_t(layer1)] |= b2;
        m[size_t(layer2)] |= b1;
    }
    PhysicsWorld::Get().RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer out of range reads as not ignored, matching IgnoreLayerCollision, which drops such
    // calls.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !(Matrix()[size_t(layer1)] & (1u << layer2));
}

// Wraps like the group bit in PhysicsWorld::Insert, so layer 33 reads row 1.
uint32_t Physics::LayerCollisionMask(int layer) { return Matrix()[size_t(layer & 31)]; }

void Physics::ResetCollisionMatrix() {
    Matrix().fill(0xFFFFFFFFu);
    PhysicsWorld::Get().RefilterAll();
}

// Calls Sync directly, not SyncIfDirty as the queries do, so it runs even when nothing marked the
// world dirty.
void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

}  // namespace engine
