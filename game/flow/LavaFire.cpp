/*
 * Each frame moves the sheet to the main camera's x and z with y fixed at kHeight; without a main
 * camera it stays put.
 */
#include "game/flow/LavaFire.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void LavaFire::Awake() { cachedTransform = transform(); }

void LavaFire::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform* cam = camera->transform();
    const glm::vec3 p = cam->position();
    localPosition = {p.x, kHeight, p.z};
    cachedTransform->localPosition = localPosition;
}

}  // namespace game
