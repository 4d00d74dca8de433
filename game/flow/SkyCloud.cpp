#include "game/flow/SkyCloud.h"

#include "engine/core/Transform.h"
#include "game/flow/RenderLink.h"

namespace game {

void SkyCloud::Awake() { cachedTransform = transform(); }

void SkyCloud::Update() {
    engine::Transform* cam = render_link::MainCamera();
    if (!cam) return;
    localPosition = cam->position();
    cachedTransform->localPosition = localPosition;
}

}  // namespace game
