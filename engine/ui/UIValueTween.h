#pragma once
#include "engine/ui/UITweener.h"

namespace engine {

// A tween of one value from `from` to `to`, linear in the eased factor. Derived tweens say
// where the value lives.
template <class T>
class UIValueTween : public UITweener {
public:
    T from{};
    T to{};

    virtual T value() const = 0;
    virtual void SetValue(T v) = 0;
    // Start and end become the current value.
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float factor, bool /*isFinished*/) override { SetValue(from + (to - from) * factor); }
};

}  // namespace engine
