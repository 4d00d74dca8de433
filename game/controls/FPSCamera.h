#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace game {

// The first-person camera, as far as the stage flow drives it: it can be reset and aimed.
// Look control and aim assist come with the camera module.
class FPSCamera : public engine::Behaviour {
public:
    static FPSCamera* instance() { return instance_; }
    // After the weapon (order 0): its late update casts the shot's rays from this frame's view
    // and kicks the recoil that this camera then adds to the view.
    static constexpr int kExecutionOrder = 100;

    FPSCamera() { wantsUpdate_ = false; }

    // Look sensitivity and aim-assist strength; the options set them (1 until they are read).
    static inline float sensitivity = 1.0f;
    static inline float magneticWeight = 1.0f;

    // The weapons' kick in degrees (x pitch, negative up; y yaw, positive right), added to the view.
    glm::vec3 recoilAngles{0.0f};

    void Reset() {}
    // Keeps the kick where it has put the view and starts the next one from zero.
    void ResetRecoilAngle() { recoilAngles = glm::vec3(0.0f); }
    void LookAt(glm::vec3 worldPosition);

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline FPSCamera* instance_ = nullptr;
};

}  // namespace game
