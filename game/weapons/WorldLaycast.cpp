#include "game/weapons/WorldLaycast.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
glm::vec3 accDirValue{0.0f};
}  // namespace
glm::vec3& WorldLaycast::accDir = accDirValue;

WorldLaycast::WorldLaycast() {
    wantsUpdate_ = false;
    enemyLayer = engine::LayerMask::NameToLayer("Enemy");
    levelLayer = engine::LayerMask::NameToLayer("Level");
    playerLayer = engine::LayerMask::NameToLayer("Player");
    bulletLayer = engine::LayerMask::NameToLayer("Bullet");
    hitList.reserve(64);
    query_.reserve(64);
}

int WorldLaycast::MakeLayerMask(std::initializer_list<int> layers) {
    int mask = 0;
    // Layers 8 and 10 give 256 + 1024 = 1280. Negative numbers are left out, as shifting by them
    // is undefined.
    for (int layer : layers)
        if (layer >= 0) mask |= 1 << layer;
    return mask;
}

bool WorldLaycast::CastFromCamera(int layerMask, float maxDistance) {
    hitList.clear();
    isHit = false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const float width = float(camera->pixelWidth());
    const float height = float(camera->pixelHeight());
    glm::vec2 d(engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(-10.0f, 10.0f));
    const float len = glm::length(d);
    d = len > 0.0f ? d / len : glm::vec2(0.0f);
    const glm::vec2 o = d * engine::Random::Range(0.0f, accuracy) * (width / 1280.0f);
    accDir = glm::vec3(o, 0.0f);
    screenPos = glm::vec3(width * 0.5f + o.x, height * 0.5f + o.y, 0.0f);
    rayWeapon = camera->ScreenPointToRay(screenPos);
    engine::Physics::RaycastAll(rayWeapon, query_, maxDistance, uint32_t(layerMask));
    for (const engine::RaycastHit& hit : query_) {
        // The character controller's capsule is the unit's movement shape, not a body part. (An
        // exact type test: a cast would walk every collider's class tree once per hit.)
        if (hit.collider && typeid(*hit.collider) == typeid(engine::CharacterController)) continue;
        hitList.push_back(hit);
    }
    // Front to back, whatever order the physics query lists them in: a unit is hit where the ray
    // meets it first (a head in front of the body is a head shot) and penetration weights fall
    // off with depth. Equal distances go by the colliders' creation order, so a run replays the
    // same. Sorted in place: no allocation per shot.
    std::sort(hitList.begin(), hitList.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return (a.collider ? a.collider->serial() : 0) < (b.collider ? b.collider->serial() : 0);
    });
    isHit = !hitList.empty();
    return isHit;
}

}  // namespace game
