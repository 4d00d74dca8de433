#pragma once
#include <functional>
#include <string_view>
#include "engine/core/Behaviour.h"

namespace engine {
class UILabel;
}

namespace game {

// The common part of the message boxes: a title and a message label, a sound when shown.
class UIMessageBox : public engine::Behaviour {
public:
    using OnClick = std::function<void()>;

    UIMessageBox() { wantsUpdate_ = false; }

    engine::UILabel* title = nullptr;
    engine::UILabel* message = nullptr;

    void OnEnable() override;
    // The back key's answer: the box's closing button (OK, or Cancel where there is one).
    virtual void Dismiss() { Answer({}); }
    // The button named so takes the focus when the box shows (keys and gamepads).
    void FocusButton(std::string_view name);

protected:
    void SetTexts(std::string_view titleText, std::string_view messageText);
    // Runs the callback (if any) and closes the box, once: a second press in the frame before
    // the box goes away does nothing.
    void Answer(const OnClick& callback);

private:
    bool answered_ = false;
};

}  // namespace game
