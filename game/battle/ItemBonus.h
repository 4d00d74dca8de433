#pragma once
#include "game/battle/ItemBase.h"

namespace game {

// The VornStone item: one VornStone for the run.
class ItemBonus : public ItemBase {
public:
    void ApplyEffect() override;
};

}  // namespace game
