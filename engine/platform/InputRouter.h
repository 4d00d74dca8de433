#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/platform/InputMap.h"

union SDL_Event;

namespace engine {

// Turns SDL events into the engine's input: fingers into touches, the mouse into a touch (or,
// in look mode, into view turning, fire and zoom), keys into game operations through the table
// and into the raw key state.
class InputRouter {
public:
    static constexpr int kMouseFinger = 0;  // the mouse's touch id; SDL fingers get 1, 2, ...

    explicit InputRouter(InputMap map = InputMap::Defaults()) : map_(std::move(map)) {}
    void SetScreenSize(int width, int height) { width_ = width; height_ = height; }
    // Returns true when the event was input (consumed).
    bool Handle(const SDL_Event& e);
    const InputMap& map() const { return map_; }
    // Lets go of every button and touch held (the window lost focus: their releases go elsewhere).
    void ReleaseAll();
    // The engine key an SDL keycode stands for, if it is one of them.
    static std::optional<Key> KeyOf(int32_t sdlKey);

private:
    glm::vec2 MousePoint(int x, int y) const { return {float(x), float(height_ - y)}; }
    int FingerSlot(long long sdlFinger, bool create);
    void Bindings(InputMap::Device d, int32_t code, bool pressed);

    InputMap map_;
    int width_ = 1280, height_ = 720;
    bool mouseTouching_ = false;
    glm::vec2 mouseAt_{0.0f};
    // Buttons pressed in look mode: their release goes to their game operation even when look
    // mode ended while they were held (and a touch begun outside it ends as a touch).
    bool buttonBound_[8] = {};
    struct Finger {
        long long sdlId;
        bool used = false;
        glm::vec2 at{0.0f};
    };
    Finger fingers_[10];
};

}  // namespace engine
