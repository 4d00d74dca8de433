/*
 * Reads and writes a single opacity: the widget's colour alpha when the object has a widget,
 * otherwise the panel's alpha. With neither, reading gives 1 and writing does nothing.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

float TweenAlpha::value() const {
    if (auto* w = GetComponent<UIWidget>()) return w->color.a;
    if (auto* p = GetComponent<UIPanel>()) return p->alpha;
    return 1;
}

void TweenAlpha::SetValue(float v) {
    if (auto* w = GetComponent<UIWidget>())
        w->color.a = v;
    else if (auto* p = GetComponent<UIPanel>())
        p->alpha = v;
}


}  // namespace engine
