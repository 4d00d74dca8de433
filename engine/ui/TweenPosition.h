#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "engine/ui/UITweener.h"

namespace engine {

// Moves the local position (or the world position with worldSpace).
class TweenPosition : public UITweener {
public:
    glm::vec3 from{0};
    glm::vec3 to{0};
    bool worldSpace = false;

    glm::vec3 value() const;
    void SetValue(glm::vec3 v);
    // Start and end become the current value.
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
