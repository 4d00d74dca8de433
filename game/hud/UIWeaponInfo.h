#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
}

namespace game {

class CharacterWeapon;
class InGameUIBase;

// The ammunition counter: rounds in the magazine and the reserve ("/∞" when unlimited).
class UIWeaponInfo : public engine::Behaviour {
public:
    engine::UILabel* magazineBullet = nullptr;
    engine::UILabel* magazineBulletTotal = nullptr;
    // The player belongs to the run, which may end while the HUD stays.
    engine::Ref<CharacterWeapon> characterWeapon;
    InGameUIBase* ingameUIBase = nullptr;

    void SetCharacterWeapon(CharacterWeapon* weapon, InGameUIBase* hud);
    // The current weapon's counts; the skill weapon (the rocket) leaves the counter as it was.
    void UpdateData();
    void SetBullet(int bullet, int total);

    // The counts change inside the weapon (shots, reloads, pick-ups): the labels follow them
    // each frame, rewritten only when a count changed.
    void LateUpdate() override;

private:
    int shownBullet_ = -1;
    int shownTotal_ = -1;
    bool shown_ = false;
    std::string bulletText_, totalText_;
};

}  // namespace game
