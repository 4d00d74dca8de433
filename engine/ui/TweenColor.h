#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "engine/ui/UITweener.h"

namespace engine {

// Colours the widget on this object.
class TweenColor : public UITweener {
public:
    glm::vec4 from{1};
    glm::vec4 to{1};

    glm::vec4 value() const;
    void SetValue(glm::vec4 v);
    // Start and end become the current value.
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
