#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() {
    wantsUpdate_ = false;
    Life();  // contact events hold references to colliders: made now, a first contact allocates nothing
}

Collider::~Collider() {
    // Destroyed objects pass OnDisable first (which leaves the collision object parked in the
    // world); the removal only covers an engine torn down abruptly.
    if (registered_) PhysicsWorld::Get().RemoveCollider(this);
    if (object_) PhysicsWorld::Get().Release(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

CharacterController* Collider::Character() const {
    const uint64_t hierarchy = Transform::hierarchyVersion(), controllers = PhysicsWorld::Get().controllerVersion();
    if (characterHierarchy_ == hierarchy && characterControllers_ == controllers) return character_;
    character_ = nullptr;
    for (const Transform* t = transform(); t && !character_; t = t->parent())
        character_ = t->gameObject()->GetComponent<CharacterController>();
    characterHierarchy_ = hierarchy;
    characterControllers_ = controllers;
    return character_;
}

bool Collider::RefreshShape(const glm::vec3& scale) {
    glm::vec4 params = ShapeParams();
    if (shape_ && params == builtParams_ && scale == builtScale_) return false;
    shape_ = BuildShape(scale);
    builtParams_ = params;
    builtScale_ = scale;
    return true;
}

}  // namespace engine
