#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace game {

// The lava sheet: stays under the viewer at a fixed height whatever the camera's own height.
class LavaFire : public engine::Behaviour {
public:
    static constexpr float kHeight = 8.0f;

    engine::Transform* cachedTransform = nullptr;
    glm::vec3 localPosition{0.0f};

    void Awake() override;
    void Update() override;
};

}  // namespace game
