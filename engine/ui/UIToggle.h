#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"

namespace engine {

class UIWidget;

// An on/off switch. A click flips it; toggles sharing a non-zero group behave as radio buttons
// (one on at a time, clicking the one that is on keeps it on). activeSprite shows while on.
class UIToggle : public Behaviour {
public:
    UIToggle() { wantsUpdate_ = false; }

    int group = 0;
    UIWidget* activeSprite = nullptr;
    bool startsActive = false;

    Signal<> onChange;
    static inline UIToggle* current = nullptr;

    bool value() const { return value_; }
    void SetValue(bool on);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();
    const MessageTable* Messages() const override;

private:
    void Show();
    bool value_ = false;
    bool initialised_ = false;
};

}  // namespace engine
