/*
 * Ammunition arithmetic on the two counters, where a negative reserve means refills cost nothing.
 */
#include <algorithm>
#include <cmath>

#include "game/weapons/CharacterWeaponData.h"

namespace game {

bool CharacterWeaponData::CanReload() const { return weaponData && auxiliary != 0 && bullet != weaponData->bullet(); }

bool CharacterWeaponData::IsAvailable() const { return auxiliary != 0 || bullet != 0; }

void CharacterWeaponData::Reload() {
    if (!weaponData) return;
    if (auxiliary < 0) {
        bullet = weaponData->bullet();
        return;
    }
    // Limited by both reserve and free space: 12 of 30 loaded with 10 in reserve moves 10, leaving
    // 22 and 0.
    const int n = std::min(auxiliary, weaponData->bullet() - bullet);
    auxiliary -= n;
    bullet += n;
}

int CharacterWeaponData::AddAuxiliary(float percent) {
    if (!weaponData) return 0;
    // Rounded to the nearest integer, halves to even (the default rounding mode).
    const int n = int(std::nearbyint(float(weaponData->magazine()) * percent));
    auxiliary += n;
    return n;
}

}  // namespace game
