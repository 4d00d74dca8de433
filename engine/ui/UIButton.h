#pragma once
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"

namespace engine {

class UIWidget;

// A clickable widget: tints its target widget by state (normal, hover, pressed, disabled) and
// fires onClick when clicked while enabled. A disabled button still takes the touch (so a
// scroll view behind it can be dragged through it) but does not click.
class UIButton : public Behaviour {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    UIWidget* tweenTarget = nullptr;  // defaults to the widget on this object
    glm::vec4 defaultColor{1};
    glm::vec4 hover{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1};
    glm::vec4 pressed{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1};
    glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 1};
    float duration = 0.2f;  // colour fade, real time

    Signal<> onClick;
    static inline UIButton* current = nullptr;  // the button whose onClick is firing

    bool isEnabled() const;
    void SetIsEnabled(bool on);
    State state() const { return state_; }
    void SetState(State s, bool instant);
    // Sets the normal colour and shows it at once when the button is in its normal state.
    void SetDefaultColor(glm::vec4 c);
    glm::vec4 StateColor(State s) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnPress(bool isDown);
    void OnHover(bool isOver);
    void OnClick();
    const MessageTable* Messages() const override;

private:
    State state_ = State::Normal;
    bool disabled_ = false;
    bool colourCaptured_ = false;
    glm::vec4 fadeFrom_{1};
    float fadeTime_ = 0;
};

}  // namespace engine
