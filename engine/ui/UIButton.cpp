/*
 * Turns press, hover and click messages into a state, and the state into a tint on tweenTarget.
 * SetState either writes the colour at once or restarts a fade, which Update advances until
 * fadeTime_ reaches duration. Awake has to capture the normal colour before OnEnable, which writes
 * defaultColor to the target.
 */
#include "engine/ui/UIButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UIButton::Awake() {
    if (!tweenTarget) tweenTarget = GetComponent<UIWidget>();
    if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
    // A colour given through SetDefaultColor before Awake has already set the flag, so it is not
    // overwritten by the widget's own.
    if (tweenTarget && !colourCaptured_) {
        defaultColor = tweenTarget->color;
        colourCaptured_ = true;
    }
}

void UIButton::OnEnable() { SetState(disabled_ ? State::Disabled : State::Normal, true); }

bool UIButton::isEnabled() const { return enabled() && !disabled_; }

void UIButton::SetIsEnabled(bool on) {
    if (disabled_ == !on) return;
    disabled_ = !on;
    SetState(on ? State::Normal : State::Disabled, true);
}

void UIButton::SetDefaultColor(glm::vec4 c) {
    defaultColor = c;
    colourCaptured_ = true;
    if (state_ == State::Normal) SetState(State::Normal, true);
}

glm::vec4 UIButton::StateColor(State s) const {
    switch (s) {
        case State::Normal: return defaultColor;
        case State::Hover: return hover;
        case State::Pressed: return pressed;
        case State::Disabled: return disabledColor;
    }
    return defaultColor;
}

void UIButton::SetState(State s, bool instant) {
    state_ = s;
    if (!tweenTarget) return;
    if (instant || duration <= 0) {
        tweenTarget->color = StateColor(s);
        // Marks any running fade as finished, so Update leaves the instant colour alone.
        fadeTime_ = duration;
    } else {
        // Starting from the colour now shown lets a new state interrupt a half-done fade without a
        // jump.
        fadeFrom_ = tweenTarget->color;
        fadeTime_ = 0;
    }
}

void UIButton::Update() {
    if (!tweenTarget || fadeTime_ >= duration) return;
    fadeTime_ += Time::unscaledDeltaTime;
    // With duration 0.2 and 0.05 s elapsed, f is 0.25; the clamp stops a long frame from
    // overshooting the state's colour.
    float f = std::clamp(fadeTime_ / duration, 0.0f, 1.0f);
    tweenTarget->color = fadeFrom_ + (StateColor(state_) - fadeFrom_) * f;
}

void UIButton::OnPress(bool isDown) {
    if (!isEnabled()) return;
    SetState(isDown ? State::Pressed : State::Normal, false);
}

void UIButton::OnHover(bool isOver) {
    if (!isEnabled()) return;
    SetState(isOver ? State::Hover : State::Normal, false);
}

void UIButton::OnClick() {
    if (!isEnabled()) return;
    // Saved and restored so that a handler which clicks another button finds this one current
    // again afterwards.
    UIButton* before = current;
    current = this;
    onClick();
    current = before;
}

const MessageTable* UIButton::Messages() const {
    static const MessageTable table = MessageTable::Of<UIButton>({
        {"OnPress", &UIButton::OnPress},
        {"OnHover", &UIButton::OnHover},
        {"OnClick", &UIButton::OnClick},
    });
    return &table;
}

}  // namespace engine
