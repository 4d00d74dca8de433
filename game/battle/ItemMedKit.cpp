/*
 * Heals the item's target if it still exists, and shows the full amount even if it does not.
 */
#include "game/battle/ItemMedKit.h"

#include "game/battle/PVEBattleManager.h"
#include "game/units/Player.h"

namespace game {

void ItemMedKit::ApplyEffect() {
    constexpr int kHeal = 20;
    if (Player* p = player.Get()) p->AddHealth(kHeal);
    if (PVEBattleManager* bm = PVEBattleManager::instance()) bm->ShowItemFX("MedKit", kHeal);
}

}  // namespace game
