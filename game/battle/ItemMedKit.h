#pragma once
#include "game/battle/ItemBase.h"

namespace game {

// The medical kit: 20 hit points back.
class ItemMedKit : public ItemBase {
public:
    void ApplyEffect() override;
};

}  // namespace game
