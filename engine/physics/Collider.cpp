#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() { wantsUpdate_ = false; }

Collider::~Collider() {
    // Destroyed objects pass OnDisable first; this only covers an engine torn down abruptly.
    if (registered_) PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

bool Collider::RefreshShape() {
    glm::vec4 params = ShapeParams();
    glm::vec3 scale = transform()->lossyScale();
    if (shape_ && params == builtParams_ && scale == builtScale_) return false;
    shape_ = BuildShape(scale);
    builtParams_ = params;
    builtScale_ = scale;
    return true;
}

}  // namespace engine
