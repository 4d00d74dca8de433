/*
 * Holds the one shared instance, created on first use, and recomputes both cached speeds when the
 * upgrade or the weapon's mobility changes.
 */
#include "game/persistence/BalanceManager.h"

#include <memory>

namespace game {

namespace {
std::unique_ptr<BalanceManager>& Slot() {
    static std::unique_ptr<BalanceManager> p;
    return p;
}
}  // namespace

BalanceManager& BalanceManager::instance() {
    auto& p = Slot();
    if (!p) p.reset(new BalanceManager());
    return *p;
}

// Destroys the previous instance, so references obtained from instance() earlier must not be used
// afterwards.
void BalanceManager::ResetInstanceForTest() { Slot().reset(new BalanceManager()); }

void BalanceManager::SetPlayerMoveSpeed(float upgrade, float weaponMobility) {
    upgradeSpeed = upgrade;
    ChangeWeaponMobility(weaponMobility);
}

void BalanceManager::ChangeWeaponMobility(float weaponMobility) {
    // With an upgrade of 1.1 and a mobility of 0.9 this is 5 * 1.1 * 0.9 = 4.95, and the relative
    // speed below is 0.99.
    _nowPlayerMoveSpeed = defaultMoveSpeed * upgradeSpeed * weaponMobility;
    _nowMoveSpeed = upgradeSpeed * weaponMobility;
}

}  // namespace game
