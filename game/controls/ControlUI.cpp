/*
 * Passes a touch layout's button events to the listeners handed over in Setup, and moves the
 * following fire button under the thumb. Setup stores the listeners before it activates the
 * object, so they are in place when the layout shows; a button without a listener does nothing.
 */
#include "game/controls/ControlUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"

namespace game {

namespace {
void Call(const ControlUI::ControlEvent& e) {
    if (e) e();
}
}  // namespace

void ControlUI::Setup(ControlEvent fireBegin_, ControlEvent fireEnd_, ControlEvent reload_, ControlEvent zoomBegin_,
                      ControlEvent zoomEnd_, ControlEvent jump_) {
    fireBegin = std::move(fireBegin_);
    fireEnd = std::move(fireEnd_);
    reload = std::move(reload_);
    zoomBegin = std::move(zoomBegin_);
    zoomEnd = std::move(zoomEnd_);
    jump = std::move(jump_);
    gameObject()->SetActive(true);
}

void ControlUI::Hide() { gameObject()->SetActive(false); }

void ControlUI::OnFireBegin() { Call(fireBegin); }
void ControlUI::OnFireEnd() { Call(fireEnd); }
void ControlUI::OnReload() { Call(reload); }
void ControlUI::OnZoomBegin() { Call(zoomBegin); }
void ControlUI::OnZoomEnd() { Call(zoomEnd); }
void ControlUI::OnJump() { Call(jump); }

void ControlUI::MoveFireToTouch() {
    if (!followingFire) return;
    const engine::UIRoot* root = gameObject()->GetComponentInParent<engine::UIRoot>();
    if (!root) return;
    // The world position goes in first, so that the clamp below works on the resulting position
    // relative to the parent: a local (-620, 400) ends at (-500, 360).
    followingFire->SetPosition(root->UIToWorld(root->ScreenToUI(engine::UITouchDispatcher::lastTouchPosition)));
    glm::vec3& p = followingFire->localPosition;
    p = {std::clamp(p.x, -500.0f, 0.0f), std::clamp(p.y, 0.0f, 360.0f), 0.0f};
}

}  // namespace game
