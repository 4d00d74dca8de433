#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class UIButton;
}

namespace torvane::app {

// A newcomer's first session played in the real window: mouse clicks at the buttons' places on
// screen go into the window's event queue, as the player's own would. Each step waits until the
// game shows what it needs, acts, and is reported; a step that waits too long fails the path.
class NewcomerPath {
public:
    // `capture` asks for a picture of the coming frame, saved under that name.
    explicit NewcomerPath(std::function<void(const std::string&)> capture);

    // Before each frame; false once the path has ended.
    bool Frame();
    bool succeeded() const { return failed_.empty() && step_ == steps_.size(); }

private:
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
        std::function<void(int)> tick;  // each frame while waiting, with the frames waited so far
        double timeout = 20.0;  // seconds of real time
    };
    void Add(std::string name, std::function<bool()> ready, std::function<void()> act = {}, double timeout = 20.0);
    // A press now, its release with the next frame: a click where the button is drawn.
    void Click(engine::UIButton* button);
    void ClickNamed(const std::string& name);
    void ClickOK();

    std::vector<Step> steps_;
    size_t step_ = 0;
    double stepStarted_ = -1.0;
    int settle_ = 0;              // frames to let the last action show before the next step looks
    bool releasePending_ = false;
    float releaseX_ = 0, releaseY_ = 0;
    int waited_ = 0;
    bool firing_ = false, held_ = false;
    std::string firstWeapon_, boughtWeapon_;
    int64_t goldBeforeUpgrade_ = 0;
    std::string failed_;
    std::function<void(const std::string&)> capture_;
};

}  // namespace torvane::app
