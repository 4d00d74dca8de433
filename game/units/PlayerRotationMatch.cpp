#include "game/units/PlayerRotationMatch.h"

#include "engine/core/Transform.h"
#include "game/common/FirstPersonView.h"

namespace game {

void PlayerRotationMatch::Awake() { cachedTransform = transform(); }

void PlayerRotationMatch::Update() {
    // The camera may come and go with the run; a stale one is dropped.
    if (fpsCamera != FirstPersonView::instance()) fpsCamera = FirstPersonView::instance();
    if (!fpsCamera) return;
    localEularAngles.y = fpsCamera->transform()->localEulerAngles().y;
    cachedTransform->SetLocalEulerAngles(localEularAngles);
}

}  // namespace game
