#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class FirstPersonView;

// Turns a part of the player's body to the camera's heading (yaw only).
class PlayerRotationMatch : public engine::Behaviour {
public:
    engine::Transform* cachedTransform = nullptr;
    glm::vec3 localEularAngles{0.0f};
    FirstPersonView* fpsCamera = nullptr;

    void Awake() override;
    void Update() override;
};

}  // namespace game
