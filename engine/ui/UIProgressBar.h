#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"

namespace engine {

class UIWidget;
class Transform;

// A value from 0 to 1 shown by a foreground widget (a filled sprite's fill amount, otherwise
// the widget's width or height) and an optional thumb. With numberOfSteps > 1 the value snaps
// to that many evenly spaced stops. onChange fires whenever the value changes.
class UIProgressBar : public Behaviour {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIProgressBar() { wantsUpdate_ = false; }

    UIWidget* foregroundWidget = nullptr;
    UIWidget* backgroundWidget = nullptr;
    Transform* thumb = nullptr;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;

    Signal<> onChange;
    static inline UIProgressBar* current = nullptr;  // the bar whose onChange is firing

    float value() const { return value_; }
    void SetValue(float v);
    // Snaps a raw 0..1 value to the steps.
    float Snap(float v) const;
    void ForceUpdate();  // shows the value on the widgets

    void Awake() override;

protected:
    float value_ = 1;
    int fullSize_ = -1;  // foreground's size at full value (for non-filled widgets)
};

}  // namespace engine
