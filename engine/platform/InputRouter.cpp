#include "engine/platform/InputRouter.h"

#include <SDL2/SDL.h>

namespace engine {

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
    map_.ForEach(d, code, [pressed](GameAction a) { Input::Press(a, pressed); });
}

std::optional<Key> InputRouter::KeyOf(int32_t k) {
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

void InputRouter::ReleaseAll() {
    const TouchSink& sink = Input::touchSink;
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
}

bool InputRouter::Handle(const SDL_Event& e) {
    const TouchSink& sink = Input::touchSink;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return true;
            if (auto k = KeyOf(e.key.keysym.sym)) Input::SetKey(*k, e.type == SDL_KEYDOWN);
            Bindings(InputMap::Device::Key, e.key.keysym.sym, e.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // already seen as a finger
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            glm::vec2 p = mouseAt_ = MousePoint(e.button.x, e.button.y);
            Input::SetMousePosition(p);
            Input::SetMouseButton(e.button.button, down);
            const int b = e.button.button;
            bool& bound = buttonBound_[b < 8 ? b : 0];
            if (down && Input::mouseLook()) {
                if (!bound) Bindings(InputMap::Device::Mouse, b, true);
                bound = true;
            } else if (!down && bound) {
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
                float s = map_.mouseSensitivity;
                Input::AddLook({float(e.motion.xrel) * s, float(-e.motion.yrel) * s * (map_.invertY ? -1.0f : 1.0f)});
            } else if (mouseTouching_ && sink.move) {
                sink.move(kMouseFinger, p);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int slot = FingerSlot((long long)e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return true;
            glm::vec2 p(e.tfinger.x * float(width_), (1.0f - e.tfinger.y) * float(height_));
            int id = slot + 1;
            fingers_[slot].at = p;
            if (e.type == SDL_FINGERDOWN) {
                if (sink.down) sink.down(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                if (sink.move) sink.move(id, p);
            } else {
                fingers_[slot].used = false;
                if (sink.up) sink.up(id, p);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
