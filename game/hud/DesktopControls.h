#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class BattleManager;
class CharacterWeapon;
class Player;

// The desktop's keyboard, mouse and gamepad on the battle's own operations: the mouse and the
// right stick turn the first-person camera through the same drag the look area feeds it, the
// keys and the left stick move the player as the touch stick does, and the bound keys and
// buttons press what the HUD's buttons press: fire, zoom (the scope for a sniper rifle), reload,
// jump, weapon change and the kick, rocket and stim-pack buttons.
//
// The cursor is captured while the battle runs; Escape lets it go (a click takes it back), and so
// does anything that pauses the game (popups, the options) and the window losing the focus.
class DesktopControls : public engine::Behaviour {
public:
    // Before the camera's late update, so a mouse movement turns the view in the frame it arrives.
    static constexpr int kExecutionOrder = -10;

    // Whether the cursor is captured for looking this frame.
    bool mouseLook() const { return look_; }

    void Update() override;
    void OnDisable() override;

private:
    bool InBattle(BattleManager*& bm) const;
    void Look();
    void Move(BattleManager& bm, glm::vec2 axis);
    void Press(BattleManager& bm);
    // Lets go of what these controls hold (fire, zoom, movement).
    void LetGo();

    bool look_ = false;
    bool released_ = false;  // Escape let the cursor go
    bool wasPaused_ = false;
    // What was pressed, held by handle: letting go may happen while the run's objects go away.
    engine::Ref<CharacterWeapon> firing_;
    engine::Ref<CharacterWeapon> zooming_;
    engine::Ref<Player> moving_;
};

}  // namespace game
