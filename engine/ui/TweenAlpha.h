#pragma once
#include "engine/ui/UIValueTween.h"

namespace engine {

// Fades the widget on this object, or its panel when it has no widget.
class TweenAlpha : public UIValueTween<float> {
public:
    TweenAlpha() { from = to = 1.0f; }

    float value() const override;
    void SetValue(float v) override;
};

}  // namespace engine
