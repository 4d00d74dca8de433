#pragma once
#include <glm/glm.hpp>
#include "engine/ui/UIValueTween.h"

namespace engine {

// Moves the local position (or the world position with worldSpace).
class TweenPosition : public UIValueTween<glm::vec3> {
public:
    TweenPosition() { from = to = glm::vec3(0); }
    bool worldSpace = false;

    glm::vec3 value() const override;
    void SetValue(glm::vec3 v) override;
};

}  // namespace engine
