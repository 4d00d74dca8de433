/*
 * Holds a clamped, optionally stepped value and shows it on a foreground widget and a thumb.
 * SetValue stores the snapped value, calls ForceUpdate and only then fires onChange, so handlers
 * find the widgets up to date. Awake shows the starting value without firing.
 */
#include "engine/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"

namespace engine {

void UIProgressBar::Awake() { ForceUpdate(); }

float UIProgressBar::Snap(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        // Five steps have four gaps: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5.
        float n = float(numberOfSteps - 1);
        v = std::round(v * n) / n;
    }
    return v;
}

void UIProgressBar::SetValue(float v) {
    float s = Snap(v);
    // Compared after snapping, so movement within one step neither redraws nor fires.
    if (s == value_) return;
    value_ = s;
    ForceUpdate();
    UIProgressBar* before = current;
    current = this;
    onChange();
    current = before;
}

void UIProgressBar::ForceUpdate() {
    bool horizontal = fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    bool inverted = fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    if (foregroundWidget) {
        auto* sprite = dynamic_cast<UISprite*>(foregroundWidget);
        if (sprite && sprite->type == UISprite::Type::Filled) {
            // A radial fill is the sprite's own choice (a round gauge); straight fills follow the bar.
            if (sprite->fillDirection == UIFillType::Horizontal || sprite->fillDirection == UIFillType::Vertical) {
                sprite->fillDirection = horizontal ? UIFillType::Horizontal : UIFillType::Vertical;
                sprite->invert = inverted;
            }
            sprite->fillAmount = value_;
        } else {
            int& size = horizontal ? foregroundWidget->width : foregroundWidget->height;
            // The size found on the first update counts as full, and later sizes are computed from
            // it so that they do not shrink cumulatively: 200 at 0.25 is 50.
            if (fullSize_ < 0) fullSize_ = size;
            size = int(std::lround(float(fullSize_) * value_));
        }
    }
    if (thumb) {
        const UIWidget* track = backgroundWidget ? backgroundWidget : foregroundWidget;
        if (track) {
            glm::vec4 r = track->localRect();
            // A fill from the right or top measures from the far end, so 0.25 puts the thumb at
            // 0.75 of the track.
            float f = inverted ? 1 - value_ : value_;
            glm::vec3 local = horizontal ? glm::vec3(r.x + (r.z - r.x) * f, (r.y + r.w) * 0.5f, 0)
                                         : glm::vec3((r.x + r.z) * 0.5f, r.y + (r.w - r.y) * f, 0);
            thumb->SetPosition(track->transform()->TransformPoint(local));
        }
    }
}

}  // namespace engine
