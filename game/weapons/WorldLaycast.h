#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace game {

// The shot caster: a ray from the main camera through the screen centre, pushed off by a
// random spread, that lists every hit nearest first (equal distances by collider creation).
class WorldLaycast : public engine::Behaviour {
public:
    bool isHit = false;
    std::vector<engine::RaycastHit> hitList;
    float accuracy = 10.0f;  // spread radius in pixels of a 1280-pixel-wide screen
    engine::Ray rayWeapon;
    int enemyLayer = -1, levelLayer = -1, playerLayer = -1, bulletLayer = -1;
    glm::vec3 screenPos{0.0f};
    static glm::vec3& accDir;

    WorldLaycast();

    bool CastFromCamera(int layerMask, float maxDistance);
    static int MakeLayerMask(std::initializer_list<int> layers);

private:
    std::vector<engine::RaycastHit> query_;  // kept between casts: no allocation per shot
};

}  // namespace game
