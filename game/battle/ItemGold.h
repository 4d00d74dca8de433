#pragma once
#include "game/battle/ItemBase.h"

namespace game {

// The gold item: the stage's item gold for the run.
class ItemGold : public ItemBase {
public:
    void ApplyEffect() override;
};

}  // namespace game
