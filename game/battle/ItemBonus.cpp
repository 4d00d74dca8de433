/*
 * Credits the bonus through the battle manager and shows 1; without a manager nothing happens.
 */
#include "game/battle/ItemBonus.h"

#include "game/battle/PVEBattleManager.h"

namespace game {

void ItemBonus::ApplyEffect() {
    PVEBattleManager* bm = PVEBattleManager::instance();
    if (!bm) return;
    bm->GetBonus();
    bm->ShowItemFX("VornStone", 1);
}

}  // namespace game
