/*
 * Feeds touches on the look area into the FPSCamera as drag pixels, and in the third layout drags
 * on the fire button too. A press stops a running fling, each drag sets the camera's delta, and
 * the release lets the camera start a new fling. The camera is looked up again while it is still
 * null, so events before it exists are ignored. OnEnable adds the fire button's listener and
 * OnDisable removes it by its stored id.
 */
#include "game/controls/FPSCameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "game/controls/FPSCamera.h"
#include "game/persistence/BalanceManager.h"

namespace game {

bool FPSCameraController::IsThumbFireLayout() {
    return BalanceManager::instance().nowUI == BalanceManager::CONTROL_UI::UI3;
}

void FPSCameraController::StartPlay() { fpsCamera = FPSCamera::instance(); }

void FPSCameraController::OnEnable() {
    if (!fpsCamera) fpsCamera = FPSCamera::instance();
    if (!mRoot) mRoot = GetComponentInParent<engine::UIRoot>();
    if (!IsThumbFireLayout()) return;
    if (!fireButton) {
        engine::Transform* fire = transform()->Find("Fire");
        // Something named "Fire" under this transform is preferred; the global search is only the
        // fallback.
        fireButton = fire ? fire->gameObject() : engine::GameObject::Find("Fire");
    }
    // A non-zero id means the listener is already there, so a second one is not added.
    if (engine::GameObject* fire = fireButton.Get(); fire && !fireDragHandler_)
        fireDragHandler_ = engine::UIEventListener::Get(fire)->onDrag.Add(
            [this](engine::GameObject* go, glm::vec2 delta) { OnFireDrag(go, delta); });
}

void FPSCameraController::OnDisable() {
    if (engine::GameObject* fire = fireButton.Get(); fire && fireDragHandler_)
        engine::UIEventListener::Get(fire)->onDrag.Remove(fireDragHandler_);
    // Cleared even when the button is gone, so the next enable can register on a newly found one.
    fireDragHandler_ = 0;
}

void FPSCameraController::OnPress(bool isDown) {
    if (!fpsCamera) fpsCamera = FPSCamera::instance();
    if (!fpsCamera) return;
    if (isDown) {
        fpsCamera->flingPosition = glm::vec2(0.0f);
        if (IsThumbFireLayout()) FollowTouch();
    } else {
        fpsCamera->ControlEnd();
    }
}

void FPSCameraController::OnDrag(glm::vec2 delta) {
    if (!fpsCamera) fpsCamera = FPSCamera::instance();
    if (!fpsCamera) return;
    fpsCamera->deltaPosition = delta;
    if (IsThumbFireLayout()) FollowTouch();
}

void FPSCameraController::FollowTouch() {
    engine::GameObject* fire = fireButton.Get();
    if (!fire || !mRoot) return;
    engine::Transform* t = fire->transform();
    t->SetPosition(mRoot->UIToWorld(mRoot->ScreenToUI(engine::UITouchDispatcher::lastTouchPosition)));
    // Local position is clamped after the world position is set, which keeps the button within x
    // -500..0 and y 0..360 of its parent wherever the thumb goes.
    t->localPosition = {std::clamp(t->localPosition.x, -500.0f, 0.0f), std::clamp(t->localPosition.y, 0.0f, 360.0f),
                        0.0f};
}

const engine::MessageTable* FPSCameraController::Messages() const {
    static const auto table = engine::MessageTable::Of<FPSCameraController>({
        {"StartPlay", &FPSCameraController::StartPlay},
        {"OnPress", &FPSCameraController::OnPress},
        {"OnDrag", &FPSCameraController::OnDrag},
    });
    return &table;
}

}  // namespace game
