#pragma once
#include <glm/glm.hpp>
#include "engine/ui/UITweener.h"

namespace engine {

// Fades the widget on this object, or its panel when it has no widget.
class TweenAlpha : public UITweener {
public:
    float from{1};
    float to{1};

    float value() const;
    void SetValue(float v);
    // Start and end become the current value.
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
