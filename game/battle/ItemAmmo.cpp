#include "game/battle/ItemAmmo.h"

#include "game/battle/PVEBattleManager.h"
#include "game/weapons/CharacterWeapon.h"

namespace game {

void ItemAmmo::ApplyEffect() {
    PVEBattleManager* bm = PVEBattleManager::instance();
    if (!bm) return;
    // Without a weapon handler the pick-up only shows its text.
    int added = 0;
    if (CharacterWeapon* weapon = bm->characterWeapon()) added = weapon->ChargeBulletByItem(0.2f);
    bm->ShowItemFX("Ammo", added);
}

}  // namespace game
