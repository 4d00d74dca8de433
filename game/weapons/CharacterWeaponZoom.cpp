/*
 * Switches the zoom, keeps the cameras' field of view in step with it and feeds camera turns to
 * the animator. SetZoom changes the zoom state, the overlays and the meshes, and UpdateFoV picks
 * the angles that UpdateZoom copies to the cameras. For some weapon types aiming also fires:
 * zooming in starts a countdown that UpdateZoom ends with SetFireBegin, or zooming out lets the
 * shot go.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/common/FirstPersonView.h"
#include "game/data/DataTableWeapon.h"
#include "game/data/DataTableWeaponScope.h"
#include "game/persistence/BalanceManager.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "game/weapons/CrossHair.h"

namespace game {

namespace {

constexpr float kFov = 60.0f, kFirstPersonFov = 50.0f;
constexpr float kZoomMoveSpeedRate = 0.7f;
constexpr float kAimFireDelay = 0.2f;

// Brings an angle into the range from -180 up to but not including 180: 359 becomes -1. fmod keeps
// the sign of its input, so -190 first gives -10 and needs the extra turn to end at 170.
float WrapAngle(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

}  // namespace

bool CharacterWeapon::ReloadingInView() const {
    return AnimFloat("Reloading") > std::numeric_limits<float>::denorm_min();
}

// The fire rate limiter's test: the fire interval has passed in real time stretched by slow motion.
bool CharacterWeapon::FireIntervalElapsed() const {
    const float scale = engine::Time::timeScale;
    return currentWeapon && scale > 0.0f &&
           engine::Time::realtimeSinceStartup - lastFireTime > currentWeapon->fire_interval / scale;
}

bool CharacterWeapon::CanZoomForSR() const { return FireIntervalElapsed() && !ReloadingInView(); }

// isUIInput tells the player's own action from a zoom dropped by a reload or weapon change; only
// the former fires and sets the move speed.
void CharacterWeapon::SetZoom(bool isZoom, bool isUIInput) {
    if (!currentWeapon || !currentWeapon->weaponData) return;
    const DataTableWeapon::Row& row = *currentWeapon->weaponData;
    const std::string& type = row.type();
    if (isZoom) {
        // A refused zoom-in leaves here with nothing changed.
        if (nextWeapon || row.zoom() == 0 || !currentWeapon->weaponZoomInData || ReloadingInView()) return;
        if (isUIInput) {
            if (type == "AR" || type == "SMG") zoomFireCountdown = kAimFireDelay;
            BalanceManager::instance().moveSpeedRate = kZoomMoveSpeedRate;
            kickDelayCount = 1;
        }
    } else if (isUIInput) {
        if (type == "AR" || type == "SMG") {
            zoomFireCountdown = 0.0f;
            SetFireEnd();
        } else if (type == "SG" || type == "SR" || type == "Near") {
            // For SG and SR the first call arms and the second fires; for Near the first fires and
            // the second ends the repeat.
            SetFireBegin();
            SetFireEnd();
        }
        BalanceManager::instance().moveSpeedRate = 1.0f;
    }
    zoom = isZoom;
    UpdateFoV();
    const float aim = zoom ? 1.0f : 0.0f;
    if (row.zoom() == 2) {
        if (crossHair) crossHair->ActivateZoomScope(zoom);
        if (animator) animator->SetFloat("StateAim", aim);
        for (auto& mesh : meshWeapons)
            if (mesh) mesh->SetEnabled(!zoom);
        if (meshHand) meshHand->SetEnabled(!zoom);
    } else if (row.zoom() == 1) {
        if (crossHair) crossHair->ActivateAimingScope(zoom);
        if (animator) animator->SetFloat("StateAim", aim);
    }
}

void CharacterWeapon::UpdateFoV() {
    const DataTableWeaponScope::Row* scope = currentWeapon ? currentWeapon->weaponZoomInData : nullptr;
    if (zoom && scope) {
        fov = float(scope->fov());
        firstPersonFov = float(scope->first_fov());
    } else {
        fov = kFov;
        firstPersonFov = kFirstPersonFov;
    }
}

void CharacterWeapon::UpdateZoom(float dt) {
    if (zoomFireCountdown > 0.0f) {
        zoomFireCountdown -= dt;
        if (zoomFireCountdown <= 0.0f) {
            zoomFireCountdown = 0.0f;
            SetFireBegin();
        }
    }
    if (fpsCamera && mainCamera) {
        mainCamera->fieldOfView = fov.Value();
        if (firstPersonCamera) firstPersonCamera->fieldOfView = firstPersonFov.Value();
    }
}

void CharacterWeapon::FixedUpdate() {
    if (!currentWeapon || !fpsCamera) return;
    const glm::vec3 angles = fpsCamera->transform()->localEulerAngles();
    const glm::vec3 d = angles - beforeAngle;
    beforeAngle = angles;
    // Wrapping first keeps a pass through zero small: from 359 to 1 the raw difference is -358,
    // which wraps to 2 and is then limited to 1.
    const float cx = std::clamp(WrapAngle(d.x), -1.0f, 1.0f);
    const float cy = std::clamp(WrapAngle(d.y), -1.0f, 1.0f);
    // A fixed step of 0.02 seconds closes a fifth of the gap.
    const float step = std::clamp(engine::Time::fixedDeltaTime * 10.0f, 0.0f, 1.0f);
    rotateDelta.x += (cx - rotateDelta.x) * step;
    rotateDelta.y += (cy - rotateDelta.y) * step;
    if (animator) {
        // The axes cross: turning about y drives the X parameter.
        animator->SetFloat("camDirectionX", rotateDelta.y * -100.0f);
        animator->SetFloat("camDirectionY", rotateDelta.x * -100.0f);
    }
}

}  // namespace game
