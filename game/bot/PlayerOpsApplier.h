#pragma once
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "game/bot/PlayerOps.h"

namespace engine {
class UIButton;
class GameObject;
}  // namespace engine

namespace game {

class InGameRocketSkill;
class InGameUIBase;

// Turns a frame of player operations into what a player's fingers do: taps and holds on the
// battle HUD's buttons, a finger on the move stick, a drag on the look area, and taps on popup
// and menu buttons by name. It calls nothing a player could not reach, so a bot driving the
// game through it plays by the player's rules. The keyboard, mouse and gamepad play through
// DeviceOpsApplier instead.
class PlayerOpsApplier {
public:
    // Degrees the view turns per pixel of drag now, as the camera turns it.
    static float DegreesPerPixel();

    // Before the frame's engine step.
    void Apply(const PlayerOps& ops);
    // Lets go of everything held (a scene change or the end of a run).
    void Release();

    // A finger's tap: press, release, click, as the touch dispatcher sends them.
    static void Tap(engine::GameObject* go);
    // Taps the active button object named `name` ("lab:…" names a lab button by what it does,
    // "stage:N" the stage list's entry for stage N); false when none is on screen.
    static bool PressButton(std::string_view name);
    // The button object such a name stands for, active or not; null when there is none.
    static engine::GameObject* FindButton(std::string_view name);
    // Where on the screen (pixels from the bottom-left) a finger or the mouse presses that
    // button: the middle of what it draws; nothing when it is not on screen.
    static std::optional<glm::vec2> ScreenPoint(std::string_view name);
    // The menu's stage list entry for `grade` while the list shows, else null.
    static engine::UIButton* StageButton(int grade);
    // The battle HUD's rocket button, when it has one (looked up again now and then, not per frame).
    static InGameRocketSkill* RocketButton();

private:
    void Move(InGameUIBase* hud, glm::vec2 stick);
    static void Look(glm::vec2 pixels);
    void Hold(InGameUIBase* hud, bool fire, bool zoom);

    // The HUD the held state below belongs to; a Ref, since the next stage's HUD may take the
    // old one's address.
    engine::Ref<InGameUIBase> hud_;
    bool fireHeld_ = false, zoomHeld_ = false, stickHeld_ = false;
    glm::vec2 stickOrigin_{0.0f};
};

}  // namespace game
