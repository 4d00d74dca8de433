#pragma once
#include <glm/glm.hpp>
#include "engine/ui/UIValueTween.h"

namespace engine {

// Turns the local rotation through Euler angles in degrees (so a full turn is possible).
class TweenRotation : public UIValueTween<glm::vec3> {
public:
    TweenRotation() { from = to = glm::vec3(0); }

    glm::vec3 value() const override;
    void SetValue(glm::vec3 v) override;
};

}  // namespace engine
