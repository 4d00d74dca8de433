/*
 * Moves its object onto the main camera every frame, and leaves it in place while there is no
 * camera.
 */
#include "game/flow/SkyCloud.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void SkyCloud::Awake() { cachedTransform = transform(); }

void SkyCloud::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform* cam = camera->transform();
    localPosition = cam->position();
    cachedTransform->localPosition = localPosition;
}

}  // namespace game
