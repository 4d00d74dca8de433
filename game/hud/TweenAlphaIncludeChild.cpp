/*
 * Passes each alpha value to the widgets collected below the object, collecting them on the spot
 * if a value arrives before Awake has done so.
 */
#include "game/hud/TweenAlphaIncludeChild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace game {

void TweenAlphaIncludeChild::Awake() {
    TweenAlpha::Awake();
    Collect();
}

void TweenAlphaIncludeChild::Collect() {
    collected_ = true;
    childList.clear();
    GetComponentsInChildren<engine::UIWidget>(childList, true);
}

void TweenAlphaIncludeChild::SetValue(float v) {
    if (!collected_) Collect();
    for (engine::UIWidget* w : childList) w->SetAlpha(v);
}

}  // namespace game
