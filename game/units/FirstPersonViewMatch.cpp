/*
 * Copies the world camera's position and rotation at every late update, and leaves the view where
 * it is without a camera.
 */
#include "game/units/FirstPersonViewMatch.h"

#include "engine/core/Transform.h"
#include "game/controls/FPSCamera.h"

namespace game {

void FirstPersonViewMatch::LateUpdate() {
    const FPSCamera* camera = FPSCamera::instance();
    if (!camera) return;
    const engine::Transform* eye = camera->transform();
    transform()->SetPosition(eye->position());
    transform()->SetRotation(eye->rotation());
}

}  // namespace game
