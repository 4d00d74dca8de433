#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

// The player's weapon handler, as far as the stage flow drives it. Loading, firing and the
// weapon views come with the weapon module; until then it only remembers its codes.
class CharacterWeapon : public engine::Behaviour {
public:
    bool isLocalPlayer = false;
    std::string mainWeaponCode;
    std::string subWeaponCode;
    int resets = 0;
    bool onInterval = false;
    int chargedBullets = 0;  // spare rounds picked up for the main weapon

    CharacterWeapon() { wantsUpdate_ = false; }

    engine::Routine InitWeapons(std::string mainWeapon, std::string subWeapon);
    void Reset();
    // The weapon in hand; the handler stands for it until weapons are objects of their own.
    CharacterWeapon& GetCurrentWeapon() { return *this; }
    // An ammunition pick-up: `percent` of the main weapon's spare stock at a refill (halves to
    // even); returns the rounds added.
    int ChargeBulletByItem(float percent);

    const engine::MessageTable* Messages() const override;
};

}  // namespace game
