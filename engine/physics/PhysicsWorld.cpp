#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

// The object whose rigid body a collision object moves with: a body's own object, or for a
// collider of its own the nearest object at or above it that carries a body.
GameObject* BodyOwner(const btCollisionObject* o) {
    auto* owner = static_cast<Component*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyTag) return owner->gameObject();
    for (Transform* t = owner->transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled()) return t->gameObject();
    }
    return nullptr;
}

// Pairs that can produce nothing (two colliders that neither report overlaps nor respond:
// static or kinematic against static or kinematic) never reach the narrowphase, and neither
// do the parts of one rigid body: colliders below a body belong to it like those on its object.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        GameObject* ga = static_cast<Component*>(a->getUserPointer())->gameObject();
        GameObject* gb = static_cast<Component*>(b->getUserPointer())->gameObject();
        if (ga == gb) return false;
        bool reports = !a->hasContactResponse() || !b->hasContactResponse();
        bool dynamic = !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
        if (!reports && !dynamic) return false;
        GameObject* body = BodyOwner(a);
        return !body || body != BodyOwner(b);
    }
};

glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

void Deliver(Collider* self, Collider* other, int kind, Collision& c) {
    GameObject* go = self->gameObject();
    auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b || !b->isActiveAndEnabled()) continue;
        if (kind == 0)
            b->OnTriggerEnter(*other);
        else if (kind == 1)
            b->OnTriggerExit(*other);
        else
            b->OnCollisionEnter(c);
    }
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld w;
    return w;
}

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Bounds stretched ahead of a moving entry: fewer re-inserts and pair searches per step.
    static_cast<btDbvtBroadphase*>(broadphase_.get())->setVelocityPrediction(0.5f);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    Prewarm();
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Bounds are updated for active objects only: colliders never deactivate, a resting body
    // does not move until woken, and parked colliders stay out of it.
    world_->setForceUpdateAllAabbs(false);
    colliders_.reserve(1024);
    bodies_.reserve(256);
    parked_.reserve(1024);
    touching_.reserve(512);
    candidates_.reserve(512);
    next_.reserve(512);
    events_.reserve(128);
}

PhysicsWorld::~PhysicsWorld() = default;

// Bullet's pair cache, manifold list, islands and solver pools grow to the most they have held
// and stay there. One step of a crowd far above the arena sizes them past a battle's, so play
// never grows them. Before the pair filter is set: these bodies belong to no object.
void PhysicsWorld::Prewarm() {
    constexpr int kCrowd = 48;  // 1128 touching pairs
    btSphereShape sphere(1.0f);
    btVector3 inertia(0, 0, 0);
    sphere.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> crowd;
    crowd.reserve(kCrowd);
    for (int i = 0; i < kCrowd; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &sphere, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(0.01f * float(i), 1.0e4f, 0.0f));
        crowd.push_back(std::make_unique<btRigidBody>(info));
        world_->addRigidBody(crowd.back().get(), 1, 1);
    }
    world_->stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
    for (auto& body : crowd) world_->removeRigidBody(body.get());
}

btTransform PhysicsWorld::ToBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    auto* owner = static_cast<Component*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(owner);
    if (o->getUserIndex() == kBodyTag) return static_cast<Rigidbody*>(owner)->ColliderAt(childIndex);
    return nullptr;
}

void PhysicsWorld::Insert(btCollisionObject* o, int layer) {
    int group = int(1u << (layer & 31));
    int mask = int(Physics::LayerCollisionMask(layer));
    if (auto* rb = btRigidBody::upcast(o))
        world_->addRigidBody(rb, group, mask);
    else
        world_->addCollisionObject(o, group, mask);
}

void PhysicsWorld::Remove(btCollisionObject* o) {
    if (auto* rb = btRigidBody::upcast(o))
        world_->removeRigidBody(rb);
    else
        world_->removeCollisionObject(o);
}

// A disabled collider keeps its object and its broadphase entry, filtered to meet nothing:
// taking it out and putting it back would have Bullet allocate a proxy and a tree node each time
// (every respawn of a pooled monster).
// Parked entries wait far outside the world, where neither the queries nor the broadphase's
// tree walks through the arena meet them.
void PhysicsWorld::Park(Collider* c) {
    btCollisionObject* o = c->object_.get();
    c->parkedIndex_ = int(parked_.size());
    parked_.push_back(c);
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    broadphase_->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, dispatcher_.get());
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(1e9f, 1e9f, 1e9f)));
    world_->updateSingleAabb(o);
    // Out of the per-step bounds update (which only visits active objects).
    o->forceActivationState(DISABLE_SIMULATION);
}

void PhysicsWorld::Unpark(Collider* c, int layer) {
    Unlist(c);
    btCollisionObject* o = c->object_.get();
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    o->forceActivationState(DISABLE_DEACTIVATION);
    c->syncedStamp_ = 0;  // parking moved the object away: take the transform's pose again
    proxy->m_collisionFilterGroup = int(1u << (layer & 31));
    proxy->m_collisionFilterMask = int(Physics::LayerCollisionMask(layer));
    // The broadphase looks for new pairs only around entries that moved; a jump out of the way
    // makes the next bounds update (back in place) a move that finds what it touches again.
    const btVector3 away(-1e9f, 1e9f, 1e9f);
    broadphase_->setAabb(proxy, away, away + btVector3(1, 1, 1), dispatcher_.get());
}

bool PhysicsWorld::Parked(const btCollisionObject* o) {
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    return proxy && proxy->m_collisionFilterGroup == 0 && proxy->m_collisionFilterMask == 0;
}

void PhysicsWorld::Unlist(Collider* c) {
    if (c->parkedIndex_ < 0) return;
    Collider* last = parked_.back();
    parked_[size_t(c->parkedIndex_)] = last;
    last->parkedIndex_ = c->parkedIndex_;
    parked_.pop_back();
    c->parkedIndex_ = -1;
}

// Bullet's broadphase moves entries that stop moving into its fixed tree, and moving one back
// allocates a node; parked entries are touched every step so they never settle there.
void PhysicsWorld::TouchParked() {
    for (Collider* c : parked_) {
        btBroadphaseProxy* proxy = c->object_->getBroadphaseHandle();
        broadphase_->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, dispatcher_.get());
    }
}

void PhysicsWorld::Release(Collider* c) {
    Unlist(c);
    if (c->object_ && c->object_->getBroadphaseHandle()) Remove(c->object_.get());
    c->object_.reset();
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->registered_) return;
    link_.Join();
    c->registered_ = true;
    if (c->object_ && Parked(c->object_.get())) Unpark(c, c->builtLayer_);
    if (dynamic_cast<CharacterController*>(c)) ++controllerVersion_;
    c->index_ = int(colliders_.size());
    colliders_.push_back(c);
    Rigidbody* rb = c->isTrigger ? nullptr : c->GetComponent<Rigidbody>();
    if (rb && rb->registered_) {
        rb->Rebuild();
    } else if (SyncCollider(c)) {
        world_->updateSingleAabb(c->object_.get());
    }
    dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->registered_) return;
    ForgetPairs(c);
    c->registered_ = false;
    if (dynamic_cast<CharacterController*>(c)) ++controllerVersion_;
    Collider* last = colliders_.back();
    colliders_[size_t(c->index_)] = last;
    last->index_ = c->index_;
    colliders_.pop_back();
    c->index_ = -1;
    if (c->object_ && c->object_->getBroadphaseHandle()) Park(c);
    if (Rigidbody* rb = c->attached_) {
        c->attached_ = nullptr;
        rb->Rebuild();
    }
    link_.Leave();
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->registered_) return;
    link_.Join();
    b->registered_ = true;
    b->index_ = int(bodies_.size());
    bodies_.push_back(b);
    b->Rebuild();
    dirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (!b->registered_) return;
    for (Collider* c : b->parts_) ForgetPairs(c);
    b->registered_ = false;
    Rigidbody* last = bodies_.back();
    bodies_[size_t(b->index_)] = last;
    last->index_ = b->index_;
    bodies_.pop_back();
    b->index_ = -1;
    if (b->body_) {
        if (b->body_->getBroadphaseHandle()) Remove(b->body_.get());
        b->pendingVelocity_ = ToGlm(b->body_->getLinearVelocity());
        b->pendingAngular_ = ToGlm(b->body_->getAngularVelocity());
        b->body_.reset();
    }
    std::vector<Collider*> parts;
    parts.swap(b->parts_);
    for (Collider* c : parts) {
        c->attached_ = nullptr;
        if (c->registered_ && SyncCollider(c)) world_->updateSingleAabb(c->object_.get());
    }
    link_.Leave();
}

bool PhysicsWorld::SyncCollider(Collider* c) {
    if (Rigidbody* rb = c->attached_) {
        // A part that turned into a trigger or moved its centre reshapes its body.
        if (!c->isTrigger && c->center == c->builtCenter_) return false;
        if (c->isTrigger) ForgetPairs(c, true);
        rb->Rebuild();
        if (c->attached_) return false;
    } else if (c->builtTrigger_ && !c->isTrigger) {
        // A trigger that turned solid joins the body on its object.
        Rigidbody* body = c->GetComponent<Rigidbody>();
        if (body && body->registered_) {
            ForgetPairs(c, true);
            body->Rebuild();
            if (c->attached_) return false;
        }
    }
    const Transform::WorldCache& pose = c->transform()->world();
    // A collider on its own object keeps its collision entry through a change of scale.
    if (c->object_ && c->shape_ && pose.worldScale != c->builtScale_ && c->ShapeParams() == c->builtParams_ &&
        c->Rescale(*c->shape_, pose.worldScale))
        c->builtScale_ = pose.worldScale;
    bool rebuilt = c->RefreshShape(pose.worldScale);
    int layer = c->gameObject()->layer;
    if (!c->object_) {
        c->object_ = std::make_unique<btCollisionObject>();
        c->object_->setUserPointer(static_cast<Component*>(c));
        c->object_->setUserIndex(kColliderTag);
        c->object_->setActivationState(DISABLE_DEACTIVATION);
        rebuilt = true;
    }
    btCollisionObject* o = c->object_.get();
    if (rebuilt || layer != c->builtLayer_ || c->isTrigger != c->builtTrigger_) {
        if (o->getBroadphaseHandle()) {
            // A new shape or filter keeps the pairs it still touches (no second entry) and
            // lets the others end with an exit; a change of kind ends them all.
            if (c->isTrigger != c->builtTrigger_) ForgetPairs(c, true);
            Remove(o);
        }
        o->setCollisionShape(c->shape_.get());
        int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        c->builtLayer_ = layer;
        c->builtTrigger_ = c->isTrigger;
    }
    if (o->getBroadphaseHandle() && !rebuilt && pose.stamp == c->syncedStamp_ && c->center == c->syncedCenter_)
        return false;
    const glm::vec3 at(pose.world * glm::vec4(c->center, 1.0f));
    o->setWorldTransform(ToBt(at, c->FollowsRotation() ? pose.worldRotation : glm::quat(1, 0, 0, 0)));
    c->syncedStamp_ = pose.stamp;
    c->syncedCenter_ = c->center;
    if (!o->getBroadphaseHandle()) {
        Insert(o, layer);
        return false;  // inserting computed its bounds
    }
    return true;
}

void PhysicsWorld::Refilter() {
    refilter_ = false;
    for (Collider* c : colliders_) c->builtLayer_ = -1;
    for (Rigidbody* b : bodies_) b->Rebuild();
}

void PhysicsWorld::Sync() {
    dirty_ = false;
    if (refilter_) Refilter();
    // Only what moved gets new bounds: the step refreshes every active object's bounds anyway.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (SyncCollider(colliders_[i])) world_->updateSingleAabb(colliders_[i]->object_.get());
    for (size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->FollowTransform();
        btCollisionObject* body = bodies_[i]->body_.get();
        if (body && body->getBroadphaseHandle()) world_->updateSingleAabb(body);
    }
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    if (refilter_) Refilter();
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PreStep(dt);
    TouchParked();
    world_->setGravity(btVector3(Physics::gravity.x, Physics::gravity.y, Physics::gravity.z));
    // One step of exactly dt: the frame loop already runs the fixed-step clock.
    world_->stepSimulation(dt, 0, dt);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PostStep();
    dirty_ = false;
    CollectContacts();
    Dispatch();
}

void PhysicsWorld::ForgetPairs(const Collider* c, bool reportExits) {
    std::erase_if(touching_, [this, c, reportExits](const Pair& p) {
        if (p.a != c && p.b != c) return false;
        if (reportExits && p.trigger) {
            events_.push_back({Kind::TriggerExit, p.a, p.b, {}});
            events_.push_back({Kind::TriggerExit, p.b, p.a, {}});
        }
        return true;
    });
}

void PhysicsWorld::CollectContacts() {
    candidates_.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* a = ColliderOf(m->getBody0(), first.m_index0);
        Collider* b = ColliderOf(m->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        float minDistance = first.getDistance();
        for (int j = 1; j < count; ++j) minDistance = std::min(minDistance, m->getContactPoint(j).getDistance());
        bool trigger = a->isTrigger || b->isTrigger;
        if (b->serial() < a->serial()) std::swap(a, b);
        candidates_.push_back({a, b, trigger, minDistance, i, a->serial(), b->serial()});
    }
    std::sort(candidates_.begin(), candidates_.end());

    // A pair begins touching when its shapes really meet (a trigger: overlap, a solid: the
    // contact margin); it stays touching while Bullet keeps contact points for it.
    constexpr float kTriggerEnter = 0.0f;
    constexpr float kSolidEnter = 0.005f;
    next_.clear();
    for (size_t i = 0; i < candidates_.size(); ++i) {
        Pair p = candidates_[i];
        while (i + 1 < candidates_.size() && candidates_[i + 1].Same(p)) {
            ++i;
            if (candidates_[i].minDistance < p.minDistance) {
                p.minDistance = candidates_[i].minDistance;
                p.manifold = candidates_[i].manifold;
            }
        }
        bool was = std::binary_search(touching_.begin(), touching_.end(), p);
        if (!was && p.minDistance > (p.trigger ? kTriggerEnter : kSolidEnter)) continue;
        next_.push_back(p);
        if (was) continue;
        if (p.trigger) {
            events_.push_back({Kind::TriggerEnter, p.a, p.b, {}});
            events_.push_back({Kind::TriggerEnter, p.b, p.a, {}});
            continue;
        }
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(p.manifold);
        bool aIsBody0 = ColliderOf(m->getBody0(), m->getContactPoint(0).m_index0) == p.a;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? p.a : p.b;
            Collider* other = side == 0 ? p.b : p.a;
            Collision c;
            c.collider = other;
            c.rigidbody = other->attachedRigidbody();
            c.gameObject = other->gameObject();
            c.transform = other->transform();
            glm::vec3 vs = self->attachedRigidbody() ? self->attachedRigidbody()->preStepVelocity_ : glm::vec3(0.0f);
            glm::vec3 vo = other->attachedRigidbody() ? other->attachedRigidbody()->preStepVelocity_ : glm::vec3(0.0f);
            c.relativeVelocity = vo - vs;
            bool selfIsBody0 = (side == 0) == aIsBody0;
            c.contactCount = std::min(m->getNumContacts(), 4);
            for (int j = 0; j < c.contactCount; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                ContactPoint& cp = c.contacts[size_t(j)];
                // Bullet's normal points from body 1 toward body 0.
                glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
                cp.normal = selfIsBody0 ? normal : -normal;
                cp.point = ToGlm(selfIsBody0 ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
                cp.separation = pt.getDistance();
                cp.thisCollider = self;
                cp.otherCollider = other;
            }
            events_.push_back({Kind::CollisionEnter, self, other, c});
        }
    }
    // Trigger pairs that stopped touching report their exit; solid pairs end silently.
    for (const Pair& p : touching_) {
        if (!p.trigger || std::binary_search(next_.begin(), next_.end(), p)) continue;
        events_.push_back({Kind::TriggerExit, p.a, p.b, {}});
        events_.push_back({Kind::TriggerExit, p.b, p.a, {}});
    }
    touching_.swap(next_);
}

void PhysicsWorld::Dispatch() {
    // Callbacks may destroy, disable or move anything; events are checked as they go.
    for (size_t i = 0; i < events_.size(); ++i) {
        Collider* self = events_[i].self.Get();
        Collider* other = events_[i].other.Get();
        if (!self || !other) continue;
        int kind = events_[i].kind == Kind::TriggerEnter ? 0 : events_[i].kind == Kind::TriggerExit ? 1 : 2;
        if (kind != 1 && (!self->registered_ || !other->registered_)) continue;
        Deliver(self, other, kind, events_[i].collision);
    }
    events_.clear();
}

}  // namespace engine
