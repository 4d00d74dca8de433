#pragma once
#include <glm/glm.hpp>
#include "engine/ui/UIValueTween.h"

namespace engine {

// Colours the widget on this object.
class TweenColor : public UIValueTween<glm::vec4> {
public:
    TweenColor() { from = to = glm::vec4(1); }

    glm::vec4 value() const override;
    void SetValue(glm::vec4 v) override;
};

}  // namespace engine
