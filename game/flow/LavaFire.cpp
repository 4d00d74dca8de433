#include "game/flow/LavaFire.h"

#include "engine/core/Transform.h"
#include "game/flow/RenderLink.h"

namespace game {

void LavaFire::Awake() { cachedTransform = transform(); }

void LavaFire::Update() {
    engine::Transform* cam = render_link::MainCamera();
    if (!cam) return;
    const glm::vec3 p = cam->position();
    localPosition = {p.x, kHeight, p.z};
    cachedTransform->localPosition = localPosition;
}

}  // namespace game
