#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// Plugs in SDL's virtual joystick declared a game controller with SDL's own axis and button
// order, so SDL maps it as one; its device index, or -1 (SDL_GetError says why). A maker's USB
// ids make it that maker's pad to SDL (its type, and so its button labels).
int AttachVirtualController(const char* name, uint16_t vendor = 0, uint16_t product = 0);

// Input made by a program as a person's devices make it: keyboard, mouse and touch events
// pushed into SDL's queue for a window, and a virtual game controller that SDL reports like a
// plugged-in one. The window's own event pump and InputRouter read them; nothing here reaches
// the game any other way. Screen points are render pixels from the bottom-left, as touches are.
class SyntheticInput {
public:
    explicit SyntheticInput(uint32_t windowId) : windowId_(windowId) {}
    ~SyntheticInput();
    SyntheticInput(const SyntheticInput&) = delete;
    SyntheticInput& operator=(const SyntheticInput&) = delete;

    void Key(int32_t sdlKey, bool down) const;
    void MouseButton(int button, bool down, glm::vec2 screen) const;
    void MouseMotion(int dx, int dy, glm::vec2 screen) const;
    void MouseWheel(int notches) const;
    void Finger(bool down, glm::vec2 screen) const;

    // Plugs in a virtual controller with the standard layout (false with the reason); its
    // arrival reaches the game as any controller's does, on the next event pump.
    bool AttachGamepad(std::string& error);
    void DetachGamepad();
    bool gamepadAttached() const { return pad_ != nullptr; }
    // A stick axis from -1 to 1 (SDL's directions: y grows downward), a trigger from 0 to 1.
    void PadAxis(int sdlControllerAxis, float value);
    void PadButton(int sdlControllerButton, bool down);

private:
    glm::ivec2 WindowPoint(glm::vec2 screen) const;

    uint32_t windowId_;
    void* pad_ = nullptr;  // SDL_Joystick of the virtual device
    int padIndex_ = -1;
};

}  // namespace engine
