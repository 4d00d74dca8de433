/*
 * Sets the bar's value from where the finger is on the track. Press and drag both read
 * UITouchDispatcher::lastTouchPosition, which is stored before the message is sent, and ignore the
 * drag's delta, so errors can't add up over a long drag.
 */
#include "engine/ui/UISlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UISlider::Awake() {
    if (!backgroundWidget) backgroundWidget = GetComponent<UIWidget>();
    if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
    UIProgressBar::Awake();
}

// On a track starting at x 100 and 200 wide, a touch at 150 gives 0.25, or 0.75 from right to
// left. The result isn't clamped: a finger at 350 gives 1.25.
float UISlider::ScreenToValue(glm::vec2 p) const {
    const UIWidget* track = backgroundWidget ? backgroundWidget : foregroundWidget;
    if (!track) return value_;
    UIRect r = track->ScreenRect();
    bool horizontal = fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    float f =
        horizontal ? (r.width > 0 ? (p.x - r.x) / r.width : value_) : (r.height > 0 ? (p.y - r.y) / r.height : value_);
    if (fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom) f = 1 - f;
    return f;
}

void UISlider::OnPress(bool isDown) {
    if (isDown && enabled()) SetValue(ScreenToValue(UITouchDispatcher::lastTouchPosition));
}

void UISlider::OnDrag(glm::vec2) {
    if (enabled()) SetValue(ScreenToValue(UITouchDispatcher::lastTouchPosition));
}

const MessageTable* UISlider::Messages() const {
    static const MessageTable table = MessageTable::Of<UISlider>({
        {"OnPress", &UISlider::OnPress},
        {"OnDrag", &UISlider::OnDrag},
    });
    return &table;
}

}  // namespace engine
