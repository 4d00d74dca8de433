#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/ControlState.h"
#include "game/common/FirstPersonView.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// The player's view: turned by the look area's drags (and the desktop's mouse and right stick,
// which feed the same drag), carried on by a fling after a swipe, pulled toward a nearby monster
// (aim assist), snapped onto a target when firing starts or the weapon zooms in, with the
// weapon's recoil on top.
class FPSCamera : public FirstPersonView {
public:
    static FPSCamera* instance() { return static_cast<FPSCamera*>(FirstPersonView::instance()); }
    // After the weapon (order 50): its late update casts the shot's rays from this frame's view
    // and kicks the recoil that this camera then adds to the view.
    static constexpr int kExecutionOrder = 100;

    // The stored look options; 1 until a camera has read them.
    static inline float& sensitivity = ControlState::Current().sensitivity;
    static inline float& magneticWeight = ControlState::Current().magneticWeight;

    float magneticRotateSpeedBase = 15.0f;
    float magneticRotateSpeedAccel = 15.0f;
    glm::vec2 deltaPosition{0.0f};      // this frame's drag, screen pixels
    glm::vec2 deltaPositionTemp{0.0f};  // the previous frame's drag
    glm::vec2 flingPosition{0.0f};      // drag that carries on after the finger left
    glm::vec3 localEulerAngles{0.0f};   // pitch, yaw, roll without recoil
    engine::Ref<engine::Transform> legTrans;
    bool m_bIsOldFireCheck = false;
    bool m_bIsOldZoomCheck = false;
    bool m_bIsEndZoomRotate = true;
    engine::Ref<engine::Transform> m_trZoomTarget;
    float m_fDeltaTime = 0.0f;
    engine::Transform* cachedTransform = nullptr;

    void Reset();
    void LookAt(glm::vec3 target);
    // The kick becomes part of the view and the next one starts from zero.
    void ResetRecoilAngle() override;
    // The finger left the look area: its last drag carries on as a fling.
    void ControlEnd();

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // How far one pixel of drag turns the view now (field of view, screen width, sensitivity).
    float DegreesPerDragPixel() const;

private:
    // From the camera to `point`, and the rotation looking at `target`, in the parent's frame.
    glm::vec3 DirectionTo(glm::vec3 point) const;
    glm::quat LookRotationTo(const engine::Transform& target) const;
    void UpdateMagnetic(float dt);
    void _UpdateZoomCameraRotate(float dt);
    void UpdateTouchRotate(float dt);
    void ApplyRotation();
    float FieldOfView() const;

    engine::Camera* camera_ = nullptr;
};

}  // namespace game
