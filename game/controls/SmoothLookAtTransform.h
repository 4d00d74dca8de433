#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// Turns its object toward a target with per-axis freezing, and can turn back to a
// remembered pose. Runs after every other update so it sees where the target ended up.
class SmoothLookAtTransform : public engine::Behaviour {
public:
    enum Constraints { None = 0, FreezeRotationX = 2, FreezeRotationY = 4, FreezeRotationZ = 8 };

    engine::Ref<engine::Transform> baseTarget;
    bool isLookAtImmediately = false;
    float speed = 3.0f;
    engine::Transform* cachedTransform = nullptr;
    int constraints = FreezeRotationX | FreezeRotationZ;
    glm::vec3 prevLocalEulerAngles{0.0f};
    bool onReturnToPrev = false;

    void Awake() override;
    void LateUpdate() override;

    // Only the yaw follows (X and Z frozen).
    void SetBaseTarget(engine::Transform* target, bool isImm);
    void SetBaseTarget(engine::Transform* target, bool isImm, int constraints, bool savePrevAngle);
    void ReturnToPrevAngle() { onReturnToPrev = true; }

private:
    void updateTarget(bool imm);
    engine::Transform* Own();
};

}  // namespace game
