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

    CharacterWeapon() { wantsUpdate_ = false; }

    engine::Routine InitWeapons(std::string mainWeapon, std::string subWeapon);
    void Reset();
    // The weapon in hand; the handler stands for it until weapons are objects of their own.
    CharacterWeapon& GetCurrentWeapon() { return *this; }

    const engine::MessageTable* Messages() const override;
};

}  // namespace game
