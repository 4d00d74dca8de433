#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace game {

// One frame of what a player does with the controls: the stick, a drag on the look area, the
// held buttons, the buttons tapped this frame, the name of the button pressed on an open popup
// or menu, and time spent away from the game. Plain values, so a frame is recorded and
// replayed as it stands.
struct PlayerOps {
    glm::vec2 move{0.0f};  // stick, -1..1 on each axis (x right, y forward)
    glm::vec2 look{0.0f};  // drag on the look area in screen pixels (x right, y down)
    bool fire = false;     // held
    bool zoom = false;     // held
    bool reload = false;   // tapped this frame
    bool jump = false;
    bool kick = false;
    bool toggleWeapon = false;
    bool rocket = false;
    bool stim = false;
    bool back = false;              // the phone's back key (Escape on the desktop)
    std::array<char, 24> button{};  // popup or menu button to press, "" for none
    // Seconds the player leaves the game for (the phone put down) before this frame: the
    // date-time clock moves on by them, so waiting periods run out.
    int32_t awaySeconds = 0;

    std::string_view buttonName() const { return {button.data()}; }
    void SetButton(std::string_view name);

    bool operator==(const PlayerOps&) const = default;
};

}  // namespace game
