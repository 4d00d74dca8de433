#pragma once
#include "game/battle/ItemBase.h"

namespace game {

// The ammunition item: spare rounds for the main weapon.
class ItemAmmo : public ItemBase {
public:
    void ApplyEffect() override;
};

}  // namespace game
