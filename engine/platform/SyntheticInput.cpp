/*
 * Builds SDL events by hand and pushes them into SDL's queue, so keyboard, mouse and touch input
 * takes the path a real device's would. Positions come in as render pixels from the bottom-left
 * and go out as window points from the top-left for the mouse, or as fractions of the screen for
 * the finger. The gamepad works differently: it is a virtual joystick whose axes and buttons are
 * set directly, and those setters do nothing until it is attached. pad_ is non-null exactly while
 * that joystick is open.
 */
#include "engine/platform/SyntheticInput.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/render/Screen.h"

namespace engine {

namespace {
// Touches made here share one finger id and one device id, so just one can be told apart at a
// time.
constexpr SDL_FingerID kFinger = 1;
constexpr SDL_TouchID kTouchDevice = 1;

int16_t AxisRaw(float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

// SDL copies the event into its queue, so callers can pass a local.
void Push(SDL_Event& e) { SDL_PushEvent(&e); }
}  // namespace

SyntheticInput::~SyntheticInput() { DetachGamepad(); }

// The window's points for a render pixel, the inverse of the pump's scaling of mouse positions.
glm::ivec2 SyntheticInput::WindowPoint(glm::vec2 p) const {
    // If the id names no window, the render size stands in for the window's and the scale becomes
    // 1.
    int w = Screen::width, h = Screen::height;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId_)) SDL_GetWindowSize(window, &w, &h);
    const float sw = float(std::max(Screen::width, 1)), sh = float(std::max(Screen::height, 1));
    // With a 1280x720 render in a 640x360 window, (320, 180) becomes x = 160 and y = (720 - 180) *
    // 360 / 720 = 270, counted from the top.
    return {int(p.x * float(w) / sw), int((sh - p.y) * float(h) / sh)};
}

void SyntheticInput::Key(int32_t sdlKey, bool down) const {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId_;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdlKey;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
    Push(e);
}

void SyntheticInput::MouseButton(int button, bool down, glm::vec2 screen) const {
    const glm::ivec2 at = WindowPoint(screen);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId_;
    e.button.button = Uint8(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    Push(e);
}

void SyntheticInput::MouseMotion(int dx, int dy, glm::vec2 screen) const {
    const glm::ivec2 at = WindowPoint(screen);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId_;
    e.motion.x = at.x;
    e.motion.y = at.y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Push(e);
}

void SyntheticInput::MouseWheel(int notches) const {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId_;
    e.wheel.y = notches;
    e.wheel.preciseY = float(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(e);
}

void SyntheticInput::Finger(bool down, glm::vec2 screen) const {
    const float sw = float(std::max(Screen::width, 1)), sh = float(std::max(Screen::height, 1));
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = kTouchDevice;
    e.tfinger.fingerId = kFinger;
    e.tfinger.windowID = windowId_;
    e.tfinger.x = std::clamp(screen.x / sw, 0.0f, 1.0f);
    e.tfinger.y = std::clamp(1.0f - screen.y / sh, 0.0f, 1.0f);
    e.tfinger.pressure = down ? 1.0f : 0.0f;
    Push(e);
}

int AttachVirtualController(const char* name, uint16_t vendor, uint16_t product) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    desc.vendor_id = vendor;
    desc.product_id = product;
    return SDL_JoystickAttachVirtualEx(&desc);
}

bool SyntheticInput::AttachGamepad(std::string& error, uint16_t vendor, uint16_t product) {
    if (pad_) return true;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no gamepad support: ") + SDL_GetError();
        return false;
    }
    padIndex_ = AttachVirtualController("Virtual gamepad", vendor, product);
    if (padIndex_ < 0) {
        error = std::string("cannot attach a virtual gamepad: ") + SDL_GetError();
        return false;
    }
    pad_ = SDL_JoystickOpen(padIndex_);
    if (!pad_) {
        error = std::string("cannot open the virtual gamepad: ") + SDL_GetError();
        // The device is already plugged in here, so a failed open has to unplug it again or it
        // would stay behind with no handle to it.
        SDL_JoystickDetachVirtual(padIndex_);
        padIndex_ = -1;
        return false;
    }
    // A trigger's axis rests at its minimum; at 0 it would read half pressed.
    PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
    PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    return true;
}

void SyntheticInput::DetachGamepad() {
    if (!pad_) return;
    SDL_JoystickClose(static_cast<SDL_Joystick*>(pad_));
    pad_ = nullptr;
    SDL_JoystickDetachVirtual(padIndex_);
    padIndex_ = -1;
}

void SyntheticInput::PadAxis(int axis, float value) {
    if (!pad_) return;
    // Sticks and triggers scale differently: a trigger at 0 gives -32768, at 0.5 about the middle,
    // at 1 gives 32767, while a stick's 0 stays 0.
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // The controller mapping stretches a trigger's full axis range over 0..1.
    const int16_t raw =
        trigger ? int16_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 65535.0f - 32768.0f)) : AxisRaw(value);
    SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(pad_), axis, raw);
}

void SyntheticInput::PadButton(int button, bool down) {
    if (pad_) SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(pad_), button, down ? SDL_PRESSED : SDL_RELEASED);
}

}  // namespace engine
