#pragma once
#include "game/units/Player.h"

namespace game {

// The player's body until the player module lands: every reported hit simply costs points.
class PlayerStandIn : public Player {
public:
    void SetRemoteDamage(std::string_view, int damage, eDamageArea) override { SetDamage(damage); }
    void SetRemoteRangeDamage(std::string_view, int damage, eDamageArea) override { SetDamage(damage); }
    void SetRangeDamage(std::string_view, int damage, eDamageArea, float) override { SetDamage(damage); }
};

}  // namespace game
