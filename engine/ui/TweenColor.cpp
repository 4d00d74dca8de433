/*
 * Reads and writes the widget's whole colour, alpha included; without a widget it reads white and
 * writes nothing.
 */
#include "engine/ui/TweenColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {

glm::vec4 TweenColor::value() const {
    auto* w = GetComponent<UIWidget>();
    return w ? w->color : glm::vec4(1);
}

void TweenColor::SetValue(glm::vec4 v) {
    if (auto* w = GetComponent<UIWidget>()) w->color = v;
}


}  // namespace engine
