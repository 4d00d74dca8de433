#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/platform/InputBindings.h"
#include "engine/platform/InputMap.h"
#include "engine/ui/UINavigation.h"

union SDL_Event;

namespace engine {

// Turns SDL events into the engine's input: fingers into touches, the mouse into a touch (or,
// in look mode, into view turning, fire and zoom, the wheel into weapon changes), keys and
// gamepad buttons into game operations through the table and into the raw key state, the
// gamepad's sticks into movement and view turning. Gamepads may come and go while it runs.
// The arrows, Return, Tab, the d-pad, the left stick, A, B and the shoulders also drive the
// widgets' focus navigation, which takes them only outside the battle.
class InputRouter {
public:
    static constexpr int kMouseFinger = 0;  // the mouse's touch id; SDL fingers get 1, 2, ...
    static constexpr int kMaxPads = 4;

    // Drives the game from the live table (InputBindings), which rebinding changes.
    InputRouter() : map_(&InputBindings::map()) {}
    // Drives it from a table of its own.
    explicit InputRouter(InputMap map) : own_(std::move(map)), map_(&own_) {}
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // Returns true when the event was input (consumed).
    bool Handle(const SDL_Event& e);
    // After the frame's events: the sticks' movement and turning for a frame of `dt` seconds.
    void Update(float dt);
    const InputMap& map() const { return *map_; }
    // Lets go of every button, touch, stick and operation held (the window lost focus: their
    // releases go elsewhere).
    void ReleaseAll();
    int padCount() const;
    // The engine key an SDL keycode stands for, if it is one of them.
    static std::optional<Key> KeyOf(int32_t sdlKey);

private:
    glm::vec2 MousePoint(int x, int y) const { return {float(x), float(height_ - y)}; }
    int FingerSlot(long long sdlFinger, bool create);
    void Bindings(InputMap::Device d, int32_t code, bool pressed);
    void PadAxis(int axis, float value);
    void ReleasePad();
    void PadNavigation(int button, bool down);
    void NavigateStick();
    void HoldNav(UINavCommand c);  // moves the focus now and again while held

    InputMap own_;
    const InputMap* map_;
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
    void* pads_[kMaxPads] = {};                     // SDL_GameController handles
    glm::vec2 leftStick_{0.0f}, rightStick_{0.0f};  // raw, -1..1, y down as SDL gives it
    bool triggerHeld_[2] = {};
    bool padButtonHeld_[32] = {};  // by SDL controller button
    std::optional<UINavCommand> heldNav_, stickNav_;
    float heldNavFor_ = 0.0f, nextRepeat_ = 0.0f;
    bool padPressHeld_ = false;
};

}  // namespace engine
