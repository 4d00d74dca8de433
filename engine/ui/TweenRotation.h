#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "engine/ui/UITweener.h"

namespace engine {

// Turns the local rotation through Euler angles in degrees (so a full turn is possible).
class TweenRotation : public UITweener {
public:
    glm::vec3 from{0};
    glm::vec3 to{0};

    glm::vec3 value() const;
    void SetValue(glm::vec3 v);
    // Start and end become the current value.
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
