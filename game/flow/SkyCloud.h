#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace game {

// The sky dome: travels with the viewer so its edge is never reached.
class SkyCloud : public engine::Behaviour {
public:
    engine::Transform* cachedTransform = nullptr;
    glm::vec3 localPosition{0.0f};

    void Awake() override;
    void Update() override;
};

}  // namespace game
