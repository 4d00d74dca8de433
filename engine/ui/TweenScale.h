#pragma once
#include <glm/glm.hpp>
#include "engine/ui/UIValueTween.h"

namespace engine {

// Scales the local scale.
class TweenScale : public UIValueTween<glm::vec3> {
public:
    TweenScale() { from = to = glm::vec3(1); }

    glm::vec3 value() const override;
    void SetValue(glm::vec3 v) override;
};

}  // namespace engine
