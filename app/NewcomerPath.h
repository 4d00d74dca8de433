#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SyntheticInput;
class UIButton;
}  // namespace engine

namespace torvane::app {

// A newcomer's first session played in the real window: mouse clicks at the buttons' places on
// screen go into the window's event queue, as the player's own would. Each step waits until the
// game shows what it needs, acts, and is reported; a step that waits too long fails the path.
// With the keyboard or a gamepad alone the same path is walked through the focus navigation: the
// arrows or the d-pad bring the focus to the button, Return or A presses it, Escape or B goes
// back, and the battle is played with the keys or the pad.
class NewcomerPath {
public:
    enum class Hands { Mouse, Keyboard, Gamepad };
    // The gamepad plugged in for the gamepad path: a DualSense's ids, so its labels are
    // PlayStation's.
    static constexpr uint16_t kPadVendor = 0x054c, kPadProduct = 0x0ce6;

    // `capture` asks for a picture of the coming frame, saved under that name.
    explicit NewcomerPath(std::function<void(const std::string&)> capture, Hands hands = Hands::Mouse);
    ~NewcomerPath();

    // Before each frame; false once the path has ended.
    bool Frame();
    bool succeeded() const { return failed_.empty() && step_ == steps_.size(); }

private:
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
        std::function<void(int)> tick;  // each frame while waiting, with the frames waited so far
        double timeout = 20.0;          // seconds of real time
    };
    void Add(std::string name, std::function<bool()> ready, std::function<void()> act = {}, double timeout = 20.0);
    // A press now, its release with the next frame: a click where the button is drawn.
    void Click(engine::UIButton* button);
    void ClickNamed(const std::string& name);
    void ClickOK();
    // The back key of the hands in use.
    void Back();
    // Brings the focus to `target` by the arrows or the d-pad; then presses it, or runs `focused`.
    void NavigateTo(engine::GameObject* target, std::function<void()> focused = {});
    void NavigateFrame();
    void NavKey(int direction);  // 0 up, 1 down, 2 left, 3 right
    bool navigating() const { return navTarget_ || navPending_; }
    bool mouse() const { return hands_ == Hands::Mouse; }

    std::vector<Step> steps_;
    size_t step_ = 0;
    double stepStarted_ = -1.0;
    int settle_ = 0;  // frames to let the last action show before the next step looks
    bool releasePending_ = false;
    float releaseX_ = 0, releaseY_ = 0;
    int waited_ = 0;
    bool firing_ = false, held_ = false;
    std::string firstWeapon_, boughtWeapon_;
    int64_t goldBeforeUpgrade_ = 0;
    std::string failed_;
    std::function<void(const std::string&)> capture_;

    Hands hands_;
    std::unique_ptr<engine::SyntheticInput> pad_;
    std::vector<std::function<void()>> releases_;  // keys and buttons let go with the next frame
    engine::Ref<engine::GameObject> navTarget_;
    bool navPending_ = false;  // a target was asked for and is not there (yet)
    std::function<void()> navFocused_;
    int navMoves_ = 0, navWait_ = 0, navTried_ = 0;
};

}  // namespace torvane::app
