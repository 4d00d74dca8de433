/*
 * Translates SDL events into operations, menu commands and touches. Handle takes one event at a
 * time and records what is held: buttons, triggers, fingers and stick positions. Presses are
 * offered to a pending rebind capture before the binding table is consulted; menu commands go to
 * UINavigation and touches to Input::touchSink. Sticks send events only when they move, so Update
 * has to run regularly with the elapsed time to turn their stored positions into movement, turning
 * and focus repeats.
 */
#include "engine/platform/InputRouter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/platform/ButtonPrompts.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/ui/UINavigation.h"

namespace engine {

namespace {
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.4f;  // a little hysteresis against chatter
// The left stick moves the focus once pushed past half way, and again after it came back.
constexpr float kStickNavDown = 0.5f, kStickNavUp = 0.3f;
// A held d-pad or stick moves the focus again after a pause, then steadily.
constexpr float kRepeatDelay = 0.4f, kRepeatEvery = 0.12f;
// SDL's range is -32768 to 32767, so the lowest value would come out just below -1 without the
// clamp.
float AxisValue(int16_t v) { return std::max(-1.0f, float(v) / 32767.0f); }

std::optional<UINavCommand> KeyCommand(int32_t k, uint16_t mod) {
    switch (k) {
        case SDLK_UP: return UINavCommand::Up;
        case SDLK_DOWN: return UINavCommand::Down;
        case SDLK_LEFT: return UINavCommand::Left;
        case SDLK_RIGHT: return UINavCommand::Right;
        case SDLK_TAB: return (mod & KMOD_SHIFT) ? UINavCommand::PreviousPage : UINavCommand::NextPage;
        case SDLK_PAGEDOWN: return UINavCommand::NextPage;
        case SDLK_PAGEUP: return UINavCommand::PreviousPage;
        default: return std::nullopt;
    }
}

std::optional<UINavCommand> PadCommand(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return UINavCommand::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return UINavCommand::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return UINavCommand::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return UINavCommand::Right;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return UINavCommand::NextPage;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return UINavCommand::PreviousPage;
        default: return std::nullopt;
    }
}

// Holds only while the four directions are the first values of UINavCommand.
bool IsDirection(UINavCommand c) { return c <= UINavCommand::Right; }
}  // namespace

InputRouter::~InputRouter() {
    // The pads were opened in Handle and belong to this object, so it has to be destroyed before
    // SDL shuts its controllers down.
    for (void*& p : pads_)
        if (p) SDL_GameControllerClose(static_cast<SDL_GameController*>(std::exchange(p, nullptr)));
}

int InputRouter::padCount() const {
    int n = 0;
    for (void* p : pads_) n += p != nullptr;
    return n;
}

// Maps SDL's arbitrary finger ids to slots 0 to 9. A known finger keeps its slot; with all ten
// taken the result is -1 and Handle ignores the new finger.
int InputRouter::FingerSlot(long long sdlFinger, bool create) {
    for (int i = 0; i < 10; ++i)
        if (fingers_[i].used && fingers_[i].sdlId == sdlFinger) return i;
    if (!create) return -1;
    for (int i = 0; i < 10; ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {sdlFinger, true};
            return i;
        }
    return -1;
}

void InputRouter::Bindings(InputMap::Device d, int32_t code, bool pressed) {
    // Only presses are offered, so an operation held when a capture starts can still get its
    // release.
    if (pressed && InputBindings::Offer(d, code)) return;  // taken for rebinding
    map_->ForEach(d, code, [pressed](GameAction a) { Input::Press(a, pressed); });
}

// Stick positions are only stored, in SDL's direction, for Update to read. Triggers are turned
// into one press and one release by the thresholds above.
void InputRouter::PadAxis(int axis, float v) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: leftStick_.x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: leftStick_.y = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: rightStick_.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: rightStick_.y = v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            bool& held = triggerHeld_[axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT];
            if (!held && v >= kTriggerDown) {
                held = true;
                Bindings(InputMap::Device::PadAxis, axis, true);
            } else if (held && v <= kTriggerUp) {
                held = false;
                Bindings(InputMap::Device::PadAxis, axis, false);
            }
            break;
        }
        default: break;
    }
}

void InputRouter::NavigateStick() {
    const glm::vec2 v = leftStick_;
    // The larger axis, not the length: a push to (0.4, 0.4) counts as 0.4 and moves nothing.
    const float len = std::max(std::abs(v.x), std::abs(v.y));
    if (stickNav_ && len < kStickNavUp) {
        // A d-pad direction pressed since may have replaced the stick's; that one goes on
        // repeating.
        if (heldNav_ == stickNav_) heldNav_.reset();
        stickNav_.reset();
    } else if (!stickNav_ && len >= kStickNavDown) {
        // The larger of the two axes; SDL's y grows downward.
        stickNav_ = std::abs(v.x) >= std::abs(v.y) ? (v.x > 0 ? UINavCommand::Right : UINavCommand::Left)
                                                   : (v.y > 0 ? UINavCommand::Down : UINavCommand::Up);
        HoldNav(*stickNav_);
    }
}

// Moves the focus at once and restarts the repeat clock. Stick and d-pad share one held direction,
// and the latest wins.
void InputRouter::HoldNav(UINavCommand c) {
    UINavigation::Push(c);
    heldNav_ = c;
    heldNavFor_ = 0.0f;
    nextRepeat_ = kRepeatDelay;
}

void InputRouter::Update(float dt) {
    if (heldNav_) {
        heldNavFor_ += dt;
        // Repeats fall at about 0.4, 0.52 and 0.64 seconds of holding. Adding to nextRepeat_
        // instead of clearing the clock keeps frame length from stretching the pace; one call
        // sends one push at most.
        if (heldNavFor_ >= nextRepeat_) {
            UINavigation::Push(*heldNav_);
            nextRepeat_ += kRepeatEvery;
        }
    }
    // Copies, because the stored raw position is used again next call if the stick does not move,
    // and must not be shaped twice.
    glm::vec2 move = leftStick_, look = rightStick_;
    DesktopSettings::Shape(move.x, move.y);
    DesktopSettings::Shape(look.x, look.y);
    Input::SetMoveStick({move.x, -move.y});  // SDL's y grows downward
    // The stick sets a turning speed, hence dt: a shaped deflection of 1 at lookSpeed 900 adds 15
    // in a sixtieth of a second.
    if (look != glm::vec2(0.0f)) Input::AddLook(glm::vec2(look.x, -look.y) * map_->gamepad.lookSpeed * dt);
}

// Ends what is held by gamepad. The state is shared by all pads, so after one is unplugged a
// button still down on another counts as released until pressed anew.
void InputRouter::ReleasePad() {
    leftStick_ = rightStick_ = glm::vec2(0.0f);
    heldNav_.reset();
    stickNav_.reset();
    if (padPressHeld_) {
        padPressHeld_ = false;
        UINavigation::Push(UINavCommand::PressUp);
    }
    for (int i = 0; i < 2; ++i)
        if (triggerHeld_[i]) {
            triggerHeld_[i] = false;
            Bindings(InputMap::Device::PadAxis, i ? SDL_CONTROLLER_AXIS_TRIGGERRIGHT : SDL_CONTROLLER_AXIS_TRIGGERLEFT,
                     false);
        }
    for (size_t b = 0; b < std::size(padButtonHeld_); ++b)
        if (padButtonHeld_[b]) {
            padButtonHeld_[b] = false;
            Bindings(InputMap::Device::Pad, int32_t(b), false);
        }
    Input::SetMoveStick(glm::vec2(0.0f));
}

// The fixed menu meaning of a pad button, apart from the binding table; Handle passes the same
// event to Bindings afterwards.
void InputRouter::PadNavigation(int button, bool down) {
    if (button == SDL_CONTROLLER_BUTTON_A) {
        padPressHeld_ = down;
        UINavigation::Push(down ? UINavCommand::PressDown : UINavCommand::PressUp);
        return;
    }
    // B is the back key off the battle, where it kicks.
    if (button == SDL_CONTROLLER_BUTTON_B) {
        if (down && !Input::mouseLook()) Input::Tap(GameAction::Back);
        return;
    }
    const std::optional<UINavCommand> c = PadCommand(button);
    if (!c) return;
    // Page changes happen once per press; only directions repeat.
    if (!IsDirection(*c)) {
        if (down) UINavigation::Push(*c);
    } else if (down) {
        HoldNav(*c);
    } else if (heldNav_ == c) {
        // With Up held, pressing Down takes over the repeat; letting go of Up then must not stop
        // it.
        heldNav_.reset();
    }
}

std::optional<Key> InputRouter::KeyOf(int32_t k) {
    // Relies on SDL and Key both numbering letters, digits and function keys consecutively: SDLK_d
    // is SDLK_a + 3 and so gives Key::A + 3. Keys not known here still reach Bindings by their
    // keycode.
    auto from = [k](int32_t first, Key firstKey) { return Key(int(firstKey) + (k - first)); };
    if (k >= SDLK_a && k <= SDLK_z) return from(SDLK_a, Key::A);
    if (k >= SDLK_0 && k <= SDLK_9) return from(SDLK_0, Key::Alpha0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return from(SDLK_F1, Key::F1);
    switch (k) {
        case SDLK_KP_MINUS: return Key::KeypadMinus;
        case SDLK_KP_PLUS: return Key::KeypadPlus;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        default: return std::nullopt;
    }
}

// Sends releases for what is recorded as held. Each mark is cleared before its release goes out,
// so a nested call would not send it twice.
void InputRouter::ReleaseAll() {
    const TouchSink& sink = Input::touchSink;
    ReleasePad();
    Input::ReleaseKeys();
    for (int b = 1; b < 8; ++b)
        if (buttonBound_[b]) {
            buttonBound_[b] = false;
            Bindings(InputMap::Device::Mouse, b, false);
        }
    for (int b = SDL_BUTTON_LEFT; b <= SDL_BUTTON_RIGHT; ++b) Input::SetMouseButton(b, false);
    if (mouseTouching_) {
        mouseTouching_ = false;
        if (sink.up) sink.up(kMouseFinger, mouseAt_);
    }
    for (int i = 0; i < 10; ++i)
        if (fingers_[i].used) {
            fingers_[i].used = false;
            if (sink.up) sink.up(i + 1, fingers_[i].at);
        }
    // Whatever still held an operation (a key whose release went elsewhere) lets go too.
    Input::ReleaseActions();
}

// True means the event type belongs here, even if this event had no effect; false leaves it to the
// caller.
bool InputRouter::Handle(const SDL_Event& e) {
    const TouchSink& sink = Input::touchSink;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int32_t sym = e.key.keysym.sym;
            const bool down = e.type == SDL_KEYDOWN;
            // The focus follows the arrows' own repeat; Return presses and clicks as a finger.
            if (auto c = KeyCommand(sym, e.key.keysym.mod); c && down && !InputBindings::capturing())
                UINavigation::Push(*c);
            // Ignoring repeats makes a held Return one press; while a rebind waits, the key must
            // not click as well.
            if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && !e.key.repeat && !InputBindings::capturing())
                UINavigation::Push(down ? UINavCommand::PressDown : UINavCommand::PressUp);
            // Repeats may move the focus above but must not press the operation again.
            if (e.key.repeat) return true;
            if (e.type == SDL_KEYDOWN) Input::SetLastDevice(InputDevice::KeyboardMouse);
            if (auto k = KeyOf(e.key.keysym.sym)) Input::SetKey(*k, e.type == SDL_KEYDOWN);
            Bindings(InputMap::Device::Key, e.key.keysym.sym, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // already seen as a finger
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down) {
                Input::SetLastDevice(InputDevice::KeyboardMouse);
                UINavigation::PointerUsed();
            }
            glm::vec2 p = mouseAt_ = MousePoint(e.button.x, e.button.y);
            Input::SetMousePosition(p);
            Input::SetMouseButton(e.button.button, down);
            const int b = e.button.button;
            bool& bound = buttonBound_[b < 8 ? b : 0];
            // Offered before the branches below, so that a captured press starts neither an
            // operation nor a touch.
            if (down && InputBindings::Offer(InputMap::Device::Mouse, b)) return true;  // rebinding
            if (down && Input::mouseLook()) {
                if (!bound) Bindings(InputMap::Device::Mouse, b, true);
                bound = true;
            } else if (!down && bound) {
                // `bound` remembers that the press went to the binding table. The release follows
                // it there even if mouse look has ended in between; otherwise the operation would
                // stay held.
                bound = false;
                Bindings(InputMap::Device::Mouse, b, false);
            } else if (b == SDL_BUTTON_LEFT) {
                if (down && !mouseTouching_) {
                    mouseTouching_ = true;
                    if (sink.down) sink.down(kMouseFinger, p);
                } else if (!down && mouseTouching_) {
                    mouseTouching_ = false;
                    if (sink.up) sink.up(kMouseFinger, p);
                }
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            glm::vec2 p = mouseAt_ = MousePoint(e.motion.x, e.motion.y);
            Input::SetMousePosition(p);
            if (Input::mouseLook()) {
                // The two sensitivities multiply, and two inversions cancel out. With s = 1.5 a
                // motion of (10, 4) adds (15, -6), or (15, 6) inverted; yrel is negated because
                // SDL's y grows downward.
                const float s = map_->mouseSensitivity * DesktopSettings::mouseSensitivity();
                const bool invert = map_->invertY != DesktopSettings::mouseInvert();
                Input::AddLook({float(e.motion.xrel) * s, float(-e.motion.yrel) * s * (invert ? -1.0f : 1.0f)});
            } else if (mouseTouching_ && sink.move) {
                sink.move(kMouseFinger, p);
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            if (Input::mouseLook()) {
                if (e.wheel.y != 0) Input::Tap(GameAction::ToggleWeapon);
            } else if (sink.scroll && (e.wheel.y != 0 || e.wheel.x != 0)) {
                // A sideways turn to the right reads as turning towards the player: on to what
                // follows, as a turn down does.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                // A notch down (y = -1) and a notch right (x = 1) both give -1; a flipped wheel,
                // as with natural scrolling, gives 1.
                sink.scroll(mouseAt_, float(e.wheel.y - e.wheel.x) * flip);
            }
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            for (void*& p : pads_)
                if (!p) {
                    // `which` is a device index here but an instance id in the removal event
                    // below. If opening fails the slot stays null and free; with no free slot the
                    // pad is left unopened.
                    p = SDL_GameControllerOpen(e.cdevice.which);
                    break;
                }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (void*& p : pads_) {
                auto* pad = static_cast<SDL_GameController*>(p);
                if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
                    SDL_GameControllerClose(pad);
                    p = nullptr;
                }
            }
            // A stick or trigger held on the pad that went away would stay held forever.
            ReleasePad();
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (down) {
                Input::SetLastDevice(InputDevice::Gamepad);
                ButtonPrompts::NotePadUsed(e.cbutton.which);
            }
            if (e.cbutton.button >= std::size(padButtonHeld_)) return true;
            bool& held = padButtonHeld_[e.cbutton.button];
            if (held == down) return true;  // a second pad's press of a button already held
            held = down;
            // Asked before Bindings, because offering the press there can end the capture, and the
            // button just bound would then act in the menu too.
            if (!InputBindings::capturing()) PadNavigation(e.cbutton.button, down);
            Bindings(InputMap::Device::Pad, e.cbutton.button, down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = AxisValue(e.caxis.value);
            // Well past any dead zone: a pad lying on the desk does not take over the prompts.
            if (std::abs(v) > 0.5f) {
                Input::SetLastDevice(InputDevice::Gamepad);
                ButtonPrompts::NotePadUsed(e.caxis.which);
            }
            PadAxis(e.caxis.axis, v);
            // Comes after PadAxis, since NavigateStick reads the position stored there.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) NavigateStick();
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a touch-down may claim a slot; motion or lift of an unknown finger is dropped.
            int slot = FingerSlot((long long)e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return true;
            // SDL gives 0 to 1 from the top left; here y counts up from the bottom, so y = 0.25 at
            // height 720 becomes 540.
            glm::vec2 p(e.tfinger.x * float(width_), (1.0f - e.tfinger.y) * float(height_));
            int id = slot + 1;
            fingers_[slot].at = p;
            if (e.type == SDL_FINGERDOWN) {
                Input::SetLastDevice(InputDevice::Touch);
                UINavigation::PointerUsed();
                if (sink.down) sink.down(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                if (sink.move) sink.move(id, p);
            } else {
                fingers_[slot].used = false;
                if (sink.up) sink.up(id, p);
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
