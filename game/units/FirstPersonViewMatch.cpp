/*
 * Copies the camera's position and rotation onto this object each late update, and leaves it where
 * it is without a camera.
 */
#include "game/units/FirstPersonViewMatch.h"

#include "engine/core/Transform.h"
#include "game/common/FirstPersonView.h"

namespace game {

void FirstPersonViewMatch::LateUpdate() {
    const FirstPersonView* camera = FirstPersonView::instance();
    if (!camera) return;
    const engine::Transform* eye = camera->transform();
    transform()->SetPosition(eye->position());
    transform()->SetRotation(eye->rotation());
}

}  // namespace game
