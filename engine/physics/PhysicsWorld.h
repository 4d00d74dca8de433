#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SystemLink.h"
#include "engine/physics/Collision.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btTransform;
struct btOverlapFilterCallback;

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

// The Bullet world behind the physics components (module-internal). It steps on the frame
// loop's fixed step, keeps colliders on their objects and turns Bullet's contact manifolds
// into enter and exit events for behaviours.
class PhysicsWorld final : public EngineSystem {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld() override;

    btDiscreteDynamicsWorld* world() { return world_.get(); }

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    // Puts a collision object into the world with the filter of its layer.
    void Insert(btCollisionObject* o, int layer);
    void Remove(btCollisionObject* o);
    // Takes a disabled collider's object out of the world for good (the collider is going).
    void Release(Collider* c);
    // Whether a collision object is a disabled collider's, kept in the world meeting nothing.
    static bool Parked(const btCollisionObject* o);

    void FixedStep(float dt) override;
    void PostUpdate() override { dirty_ = true; }
    void SyncIfDirty() {
        if (dirty_) Sync();
    }
    void Sync();
    void MarkDirty() { dirty_ = true; }
    void RefilterAll() {
        refilter_ = true;
        dirty_ = true;
    }

    // Changes whenever a character controller joins or leaves the world.
    uint64_t controllerVersion() const { return controllerVersion_; }

    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static btTransform ToBt(const glm::vec3& p, const glm::quat& q);

private:
    PhysicsWorld();
    void Prewarm();
    // True when the collision object took a new pose or shape, so its bounds are stale.
    bool SyncCollider(Collider* c);
    void Park(Collider* c);
    void Unpark(Collider* c, int layer);
    void Unlist(Collider* c);
    void TouchParked();
    void Refilter();
    void CollectContacts();
    void Dispatch();
    // Drops the pairs of `c`; trigger pairs report their exit when asked (a change of kind).
    void ForgetPairs(const Collider* c, bool reportExits = false);

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    SystemLink link_{this};

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> parked_;  // disabled colliders whose objects wait in the world
    bool dirty_ = true;
    bool refilter_ = false;
    uint64_t controllerVersion_ = 1;  // cached lookups start out stale

    struct Pair {
        Collider* a;
        Collider* b;
        bool trigger;
        float minDistance;
        int manifold;
        uint64_t sa, sb;  // the colliders' serials: pairs sort the same way in every run
        bool operator<(const Pair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
        bool Same(const Pair& o) const { return a == o.a && b == o.b; }
    };
    std::vector<Pair> touching_;  // pairs in contact after the last step, sorted
    std::vector<Pair> candidates_;
    std::vector<Pair> next_;

    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        Ref<Collider> self;
        Ref<Collider> other;
        Collision collision;
    };
    std::vector<Event> events_;
};

}  // namespace engine
