/*
 * Keeps a Bullet body in step with a game object. Rebuild makes the body from the object's solid
 * colliders, PreStep brings changed fields and hand moves into it before the simulation, and
 * PostStep copies the simulated pose back. The last pose exchanged is remembered on both sides,
 * which is how a hand move is told from the simulation's own. Velocities set while there is no
 * body wait in the pending fields until Rebuild applies them.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f))); }
// A quaternion and its negative are the same rotation, hence the absolute value. Turns below
// roughly 0.05 degrees count as no change.
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f; }
}  // namespace

Rigidbody::Rigidbody() { wantsUpdate_ = false; }

Rigidbody::~Rigidbody() {
    if (registered_) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

// Parts are stored in the order of the compound's children, so a child index selects its collider.
// A lone shape has no child index, and the first part answers for it.
Collider* Rigidbody::ColliderAt(int child) const {
    if (parts_.empty()) return nullptr;
    if (child < 0 || size_t(child) >= parts_.size()) return parts_.front();
    return parts_[size_t(child)];
}

void Rigidbody::Rebuild() {
    PhysicsWorld& w = PhysicsWorld::Get();
    // Velocities are carried over to the new body, so changing mass, layer or shape does not stop
    // it.
    if (body_) {
        pendingVelocity_ = ToGlm(body_->getLinearVelocity());
        pendingAngular_ = ToGlm(body_->getAngularVelocity());
        // The world and the body hold plain pointers: the body has to leave the world before it is
        // freed, and be freed before the compound it may use is replaced below.
        if (body_->getBroadphaseHandle()) w.Remove(body_.get());
        body_.reset();
    }
    for (Collider* c : parts_) c->attached_ = nullptr;
    parts_.clear();
    if (!registered_) return;

    // The body is made of the solid colliders of its own object; they leave the world as
    // separate objects while they belong to it. A collider marked for destruction stays a part
    // until it unregisters at the end of the frame (GetComponents would pass it over, and it
    // would stand alone in the world until then).
    std::vector<Collider*> found;
    for (const auto& component : gameObject()->components())
        if (auto* c = dynamic_cast<Collider*>(component.get())) found.push_back(c);
    compound_ = std::make_unique<btCompoundShape>(false, int(found.size()));
    for (Collider* c : found) {
        if (!c->registered_ || c->isTrigger) continue;
        // The collider's separate object would otherwise overlap the body at the same place.
        if (c->object_) {
            if (c->object_->getBroadphaseHandle()) w.Remove(c->object_.get());
            c->object_.reset();
        }
        c->RefreshShape();
        c->attached_ = this;
        c->builtLayer_ = -1;
        c->builtTrigger_ = false;
        c->builtCenter_ = c->center;
        // Scale is built into the shapes, so the offset needs it too: a centre of (0,1,0) at scale
        // 2 sits at (0,2,0).
        glm::vec3 offset = c->center * transform()->lossyScale();
        compound_->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)), c->shape_.get());
        parts_.push_back(c);
    }
    btCollisionShape* shape = compound_.get();
    // In a compound the children carry their own offsets, so the body's origin stays at the
    // object's.
    shapeOffset_ = glm::vec3(0.0f);
    if (parts_.empty()) {
        // Bullet needs some shape even for a body without colliders.
        if (!placeholder_) placeholder_ = std::make_unique<btSphereShape>(0.01f);
        shape = placeholder_.get();
    } else if (parts_.size() == 1) {
        // One collider is the body's shape itself, the body centred on it: Bullet's compound
        // algorithm allocates on new pairs and while touching, which a lone shape spares.
        shape = parts_[0]->shape_.get();
        shapeOffset_ = parts_[0]->center * transform()->lossyScale();
    }
    // Bullet takes zero mass to mean immovable, so a dynamic body gets at least a tiny one.
    float m = isKinematic ? 0.0f : std::max(mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (m > 0) shape->calculateLocalInertia(m, inertia);
    // No motion state is given; poses are written to the body and read from it directly.
    btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, shape, inertia);
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    body_ = std::make_unique<btRigidBody>(info);
    // Stored as a Component pointer, so whoever reads it must cast back to Component first and
    // only then to a derived type.
    body_->setUserPointer(static_cast<Component*>(this));
    body_->setUserIndex(2);
    Transform* t = transform();
    lastPosition_ = t->position();
    lastRotation_ = t->rotation();
    body_->setWorldTransform(BodyPose(lastPosition_, lastRotation_));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    appliedMass_ = mass;
    ApplyMode();
    body_->setLinearVelocity(ToBt(pendingVelocity_));
    body_->setAngularVelocity(ToBt(pendingAngular_));
    // An empty body collides with nothing.
    w.Insert(body_.get(), parts_.empty() ? 0 : gameObject()->layer);
    // The broadphase handle exists only once the body is in the world, and Insert fills in the
    // layer's filter, so the zeroes have to come afterwards.
    if (parts_.empty()) {
        body_->getBroadphaseHandle()->m_collisionFilterGroup = 0;
        body_->getBroadphaseHandle()->m_collisionFilterMask = 0;
    }
    builtLayer_ = gameObject()->layer;
}

// Copies the mode fields into the body and records what was applied, so PreStep can notice later
// changes. It needs an existing body.
void Rigidbody::ApplyMode() {
    appliedKinematic_ = isKinematic;
    appliedGravity_ = useGravity;
    appliedConstraints_ = constraints;
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
        // Bullet's ordinary setter refuses to leave DISABLE_DEACTIVATION, so a body that was
        // kinematic must be forced out of it or it could never sleep.
        body_->forceActivationState(ACTIVE_TAG);
    }
    body_->setCollisionFlags(flags);
    // Bullet gives the world's gravity to a body being added unless this flag is set, which would
    // undo the zero below.
    body_->setFlags(useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(useGravity ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
    // A factor of 0 blocks an axis: constraints of 6 freeze X and Y, giving (0, 0, 1).
    btVector3 linear((constraints & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                     (constraints & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                     (constraints & RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
    btVector3 angular((constraints & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                      (constraints & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                      (constraints & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    // The factors only scale forces and impulses, so speed already present on a newly frozen axis
    // would carry on without this.
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

void Rigidbody::PreStep(float dt) {
    if (!body_) return;
    bool rebuild = gameObject()->layer != builtLayer_ || mass != appliedMass_ || isKinematic != appliedKinematic_;
    // The |= does not short-circuit, so each part's shape is refreshed even after one has asked
    // for a rebuild.
    for (Collider* c : parts_) rebuild |= c->RefreshShape();
    if (rebuild) Rebuild();
    // Rebuild has already applied the mode, so this acts only when the body was kept.
    if (useGravity != appliedGravity_ || constraints != appliedConstraints_) ApplyMode();
    if (useGravity) body_->setGravity(ToBt(Physics::gravity));

    FollowTransform();
    if (!isKinematic) {
        // Drag 2 at a step of 0.02 keeps 0.96 of the velocity. Drag 60 would give -0.2 and reverse
        // the motion, hence the floor at zero.
        if (drag > 0) body_->setLinearVelocity(body_->getLinearVelocity() * std::max(0.0f, 1.0f - drag * dt));
        if (angularDrag > 0)
            body_->setAngularVelocity(body_->getAngularVelocity() * std::max(0.0f, 1.0f - angularDrag * dt));
    }
    // Taken last, so it is the velocity with which the body enters the step, before contacts alter
    // it.
    preStepVelocity_ = ToGlm(body_->getLinearVelocity());
}

// With offset (0,1,0), an object at (3,0,0) turned 90 degrees about Z puts the body at (2,0,0).
// PostStep undoes exactly this.
btTransform Rigidbody::BodyPose(const glm::vec3& position, const glm::quat& rotation) const {
    return PhysicsWorld::ToBt(position + rotation * shapeOffset_, rotation);
}

void Rigidbody::FollowTransform() {
    if (!body_) return;
    // A hand move (or a kinematic body's transform) carries the body along.
    Transform* t = transform();
    glm::vec3 p = t->position();
    glm::quat q = t->rotation();
    // Moves too small to count leave the remembered pose alone, so slow drift adds up until it
    // passes the threshold.
    if (isKinematic || !Near(p, lastPosition_) || !Near(q, lastRotation_)) {
        btTransform bt = BodyPose(p, q);
        body_->setWorldTransform(bt);
        body_->setInterpolationWorldTransform(bt);
        // A sleeping body would otherwise hang where it was put, even in mid-air.
        if (!isKinematic && !Near(p, lastPosition_)) body_->activate(true);
        lastPosition_ = p;
        lastRotation_ = q;
    }
}

void Rigidbody::PostStep() {
    // A kinematic body takes its pose from the transform, and a sleeping one has nothing new to
    // write.
    if (!body_ || isKinematic || !body_->isActive()) return;
    const btTransform& bt = body_->getWorldTransform();
    btQuaternion r = bt.getRotation();
    // glm's constructor takes w first.
    glm::quat q(r.w(), r.x(), r.y(), r.z());
    glm::vec3 p = ToGlm(bt.getOrigin()) - q * shapeOffset_;
    Transform* t = transform();
    t->SetPosition(p);
    if (constraints & RigidbodyConstraints::FreezeRotation) {
        // Rotation stays the transform's own; only free axes follow the simulation.
        if ((constraints & RigidbodyConstraints::FreezeRotation) != RigidbodyConstraints::FreezeRotation)
            t->SetRotation(q);
    } else {
        t->SetRotation(q);
    }
    // Read back rather than copied from p and q, so any rounding in the transform is not mistaken
    // for a hand move at the next step.
    lastPosition_ = t->position();
    lastRotation_ = t->rotation();
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_; }

// Frozen axes are masked out, and a zero velocity does not wake a sleeping body.
void Rigidbody::SetVelocity(const glm::vec3& v) {
    pendingVelocity_ = v;
    if (!body_) return;
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    if (glm::dot(v, v) > 0) body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngular_; }

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    pendingAngular_ = w;
    if (!body_) return;
    body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
    if (glm::dot(w, w) > 0) body_->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    float m = std::max(mass, 1e-4f);
    // Without a body only the instant modes can be kept, an impulse of 10 on mass 2 adding 5; the
    // other two need a time step and are dropped.
    if (!body_) {
        if (mode == ForceMode::Impulse)
            pendingVelocity_ += force / m;
        else if (mode == ForceMode::VelocityChange)
            pendingVelocity_ += force;
        return;
    }
    if (isKinematic) return;
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
        // Bullet divides by mass, so multiplying first makes the result independent of it.
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * m)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(ToBt(force * m)); break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body_ || isKinematic) return;
    body_->activate(true);
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
        body_->applyTorqueImpulse(ToBt(torque));
    else
        body_->applyTorque(ToBt(torque));
}

// Only the transform is written; FollowTransform takes the body there at the next step, without
// sweeping the space between.
void Rigidbody::MovePosition(const glm::vec3& position) {
    transform()->SetPosition(position);
    if (body_ && !isKinematic) body_->activate(true);
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic) return;
    // Cleared so that the body does not resume its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_ && !isKinematic) body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return body_ && !isKinematic && body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
