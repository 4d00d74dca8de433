/*
 * Builds the view's angles once per late update from aim pull, snap and drag, then writes them
 * with the recoil to the camera's transform. Input leaves its drag in deltaPosition; LateUpdate
 * uses it, keeps it in deltaPositionTemp and zeroes it, and ControlEnd turns the kept drag into
 * the fling. localEulerAngles is relative to the parent and free of recoil, so directions to
 * targets are brought into the parent's frame first. Without a BattleManager the late update does
 * nothing and the drag stays pending.
 */
#include "game/controls/FPSCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/battle/BattleManager.h"
#include "game/persistence/UserInfo.h"
#include "game/weapons/CharacterWeapon.h"

namespace game {

using engine::Quaternion::Euler;
using engine::Quaternion::ToEuler;

namespace {
constexpr float kSnapSeconds = 0.1f;
constexpr float kPullWithinDegrees = 10.0f;
constexpr float kPitchLimit = 60.0f;
constexpr float kReferenceScreenWidth = 1280.0f;

// A stored option outside what the options screen offers (or not a number) would spin or
// freeze the view; it is brought back into that range.
float StoredOption(std::string_view key, float fallback, float lo, float hi) {
    const float v = engine::PlayerPrefs::GetFloat(key, fallback);
    // Clamping alone would let NaN through, since its comparisons are all false; infinities take
    // the fallback too, not the nearer bound.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}
}  // namespace

void FPSCamera::Awake() {
    instance_ = this;
    cachedTransform = transform();
    camera_ = GetComponent<engine::Camera>();
    sensitivity = StoredOption("RotateSensitivity", 0.2f, 0.1f, 0.3f);
    magneticWeight = StoredOption("AimAssist", 1.0f, 0.0f, 1.0f);
}

void FPSCamera::OnDestroy() {
    // Another camera may have taken the slot in its own Awake, so only the current holder clears
    // it.
    if (instance_ == this) instance_ = nullptr;
}

void FPSCamera::Reset() {
    deltaPosition = deltaPositionTemp = glm::vec2(0.0f);
    localEulerAngles = recoilAngles = glm::vec3(0.0f);
    if (engine::Transform* parent = cachedTransform->parent()) parent->SetLocalEulerAngles(glm::vec3(0.0f));
    cachedTransform->SetLocalEulerAngles(glm::vec3(0.0f));
}

glm::vec3 FPSCamera::DirectionTo(glm::vec3 point) const {
    glm::vec3 d = point - cachedTransform->position();
    if (const engine::Transform* parent = cachedTransform->parent()) d = parent->InverseTransformDirection(d);
    return d;
}

glm::quat FPSCamera::LookRotationTo(const engine::Transform& target) const {
    return engine::Quaternion::LookRotation(DirectionTo(target.position()));
}

void FPSCamera::LookAt(glm::vec3 target) {
    const glm::vec3 d = DirectionTo(target);
    // A point at the camera's own position gives no direction to look in; the view stays as it is.
    if (glm::length(d) <= engine::Mathf::kEpsilon) return;
    const glm::vec3 e = ToEuler(engine::Quaternion::LookRotation(d));
    localEulerAngles.x = engine::Mathf::WrapAngle(e.x);
    localEulerAngles.y = e.y;
    ApplyRotation();
}

void FPSCamera::ResetRecoilAngle() {
    // The sum of both angles is unchanged, so the view does not jump.
    localEulerAngles += recoilAngles;
    recoilAngles = glm::vec3(0.0f);
}

void FPSCamera::ControlEnd() {
    // Uses the drag of the last late update; one that arrived since then is dropped, not added to
    // the fling.
    flingPosition = deltaPositionTemp;
    deltaPosition = deltaPositionTemp = glm::vec2(0.0f);
}

float FPSCamera::DegreesPerDragPixel() const {
    // With a 60 degree view, a 1280 pixel wide screen and sensitivity 0.2, a pixel turns 0.2
    // degrees; with 30 degrees and 2560 pixels it turns 0.05. A narrower view thus turns more
    // slowly, and the max keeps a zero width from dividing.
    const float f = FieldOfView() / 60.0f;
    const float s = kReferenceScreenWidth / float(std::max(engine::Screen::width, 1));
    return f * s * sensitivity;
}

float FPSCamera::FieldOfView() const {
    const engine::Camera* cam = camera_ ? camera_ : engine::Camera::main();
    return cam ? cam->fieldOfView : 60.0f;
}

void FPSCamera::LateUpdate() {
    BattleManager* bm = BattleManager::instance();
    if (!bm) return;
    const float dt = engine::Time::deltaTime;
    const CharacterWeapon* weapon = bm->characterWeapon();
    const bool zoomed = weapon && weapon->IsZoom();
    const bool firing = weapon && UserInfo::instance().useFlashshot && weapon->OnNormalFire();

    magneticRotateSpeedBase = magneticRotateSpeedAccel = zoomed ? 30.0f : 15.0f;
    if (!firing && m_bIsOldFireCheck)
        m_bIsOldFireCheck = false;
    else if (!zoomed && m_bIsOldZoomCheck)
        m_bIsOldZoomCheck = false;

    // The pull rests while a snap is running, so the two do not both steer the view toward
    // targets.
    if (m_bIsEndZoomRotate) UpdateMagnetic(dt);

    // One snap per burst of fire and one per zoom-in.
    if (firing && !m_bIsOldFireCheck) {
        m_trZoomTarget = bm->GetBestTarget(false);
        m_bIsOldFireCheck = true;
        m_bIsEndZoomRotate = false;
        m_fDeltaTime = 0.0f;
    } else if (zoomed && !m_bIsOldZoomCheck) {
        m_trZoomTarget = bm->GetBestTarget(true);
        m_bIsOldZoomCheck = true;
        m_bIsEndZoomRotate = false;
        m_fDeltaTime = 0.0f;
    }
    // Also runs in the frame that starts a snap, where the progress is still 0: that step leaves
    // the angles alone and only advances the progress.
    if (!m_bIsEndZoomRotate) _UpdateZoomCameraRotate(dt);

    // Comes after pull and snap, so the finger can still steer during both and the pitch limit
    // holds for their result as well.
    UpdateTouchRotate(dt);
    ApplyRotation();
    deltaPositionTemp = deltaPosition;
    deltaPosition = glm::vec2(0.0f);
}

void FPSCamera::UpdateMagnetic(float dt) {
    engine::Transform* target = BattleManager::instance()->GetBestAngleTarget();
    if (!target) return;
    const glm::quat to = LookRotationTo(*target);
    const glm::quat from = Euler(localEulerAngles);
    // The lower bound of 1 keeps the division below finite. Unzoomed at full weight, 5 degrees off
    // gives 15 + 15 / 5 = 18 degrees per second and 1 degree or less gives 30, so the pull grows
    // stronger close to the target.
    const float a = std::clamp(engine::Quaternion::Angle(from, to), 1.0f, 90.0f);
    if (a >= kPullWithinDegrees) return;
    const float step = magneticWeight * (magneticRotateSpeedBase + magneticRotateSpeedAccel / a) * dt;
    localEulerAngles = ToEuler(engine::Quaternion::RotateTowards(from, to, step));
}

void FPSCamera::_UpdateZoomCameraRotate(float dt) {
    engine::Transform* target = m_trZoomTarget.Get();
    if (!target) {
        m_bIsEndZoomRotate = true;
        return;
    }
    // Worked out anew on each step, so the snap follows a moving target. Each Slerp starts from
    // the view already turned, not from where the snap began; with 25 ms frames the progress goes
    // 0, 0.25, 0.5, 0.75 and the fourth step lands on the target.
    const glm::quat to = LookRotationTo(*target);
    localEulerAngles = ToEuler(engine::Quaternion::Slerp(Euler(localEulerAngles), to, m_fDeltaTime));
    m_fDeltaTime += dt / kSnapSeconds;
    if (m_fDeltaTime >= 1.0f) {
        m_bIsEndZoomRotate = true;
        m_fDeltaTime = 0.0f;
        localEulerAngles = ToEuler(to);
    }
}

void FPSCamera::UpdateTouchRotate(float dt) {
    // The fling loses 1% per elapsed millisecond.
    const int ms = std::clamp(int(std::lround(double(dt) * 1000.0)), 0, 1000);
    // The loss follows elapsed time, not the frame count: a 16 ms frame keeps about 85% of the
    // fling, a 33 ms one about 72%.
    if (ms > 0) flingPosition *= std::pow(0.99f, float(ms));

    const float k = DegreesPerDragPixel();
    const glm::vec2 drag = deltaPosition + flingPosition;
    localEulerAngles.x -= k * drag.y;
    // Kept within one turn: a yaw that grew with every spin would lose precision.
    localEulerAngles.y = engine::Mathf::Repeat(localEulerAngles.y + k * drag.x, 360.0f);
    // Wrapped before clamping: a pitch held as 350 would otherwise be clamped to 60, the opposite
    // end of the range.
    localEulerAngles.x = std::clamp(engine::Mathf::WrapAngle(localEulerAngles.x), -kPitchLimit, kPitchLimit);
}

void FPSCamera::ApplyRotation() {
    cachedTransform->SetLocalEulerAngles(localEulerAngles + recoilAngles);
    // The legs take the yaw only, recoil included, so they stay upright when the view tilts.
    if (engine::Transform* legs = legTrans.Get())
        legs->SetLocalEulerAngles({0.0f, cachedTransform->localEulerAngles().y, 0.0f});
}

}  // namespace game
