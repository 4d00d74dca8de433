#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Scene queries and physics settings.
//
// Queries see colliders where the last physics step or the last sync left them; colliders
// are synced again before the first query after each frame's updates (so late-update rays
// see this frame's animation), and SyncTransforms() forces it after moving objects by hand.
// Queries hit triggers unless queriesHitTriggers is off.
class Physics {
public:
    // Rays longer than this are cut to it ("no limit").
    static constexpr float kMaxRayDistance = 10000.0f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    static inline bool queriesHitTriggers = true;

    // The closest hit along the ray within maxDistance on the layers of `layerMask`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = LayerMask::Everything);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = LayerMask::Everything);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = LayerMask::Everything);

    // Every hit along the ray, in the order the broadphase reports them (not sorted by
    // distance). The first form reuses `out` (cleared first) and returns the number of hits.
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = kInfinity,
                          uint32_t layerMask = LayerMask::Everything);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = LayerMask::Everything);

    // Colliders touching or inside the sphere, each once.
    static int OverlapSphere(const glm::vec3& position, float radius, std::vector<Collider*>& out,
                             uint32_t layerMask = LayerMask::Everything);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& position, float radius,
                                                uint32_t layerMask = LayerMask::Everything);

    // The collision matrix: whether colliders on the two layers collide and report contacts.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static uint32_t LayerCollisionMask(int layer);  // layers that `layer` collides with
    static void ResetCollisionMatrix();             // everything collides with everything

    // Moves every collider and body to its object's current transform now.
    static void SyncTransforms();
};

}  // namespace engine
