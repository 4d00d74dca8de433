/*
 * Shows the amount GetGoldByItem returns; without a battle manager there is neither gold nor text.
 */
#include "game/battle/ItemGold.h"

#include "game/battle/PVEBattleManager.h"

namespace game {

void ItemGold::ApplyEffect() {
    PVEBattleManager* bm = PVEBattleManager::instance();
    if (!bm) return;
    bm->ShowItemFX("Gold", bm->GetGoldByItem());
}

}  // namespace game
