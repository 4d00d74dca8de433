#include "game/controls/ControlUI.h"

#include <utility>

#include "engine/core/GameObject.h"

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

}  // namespace game
