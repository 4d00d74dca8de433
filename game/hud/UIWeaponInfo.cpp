/*
 * Polls the current weapon after each frame's updates and writes its loaded and spare rounds to
 * two labels. Unchanged counts stop in SetBullet, so the labels are set only when a number
 * differs. While the skill weapon's slot is in use, the last counts stay on show.
 */
#include "game/hud/UIWeaponInfo.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/ui/UILabel.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"

namespace game {

void UIWeaponInfo::SetCharacterWeapon(CharacterWeapon* weapon, InGameUIBase* hud) {
    characterWeapon = weapon;
    ingameUIBase = hud;
    UpdateData();
}

void UIWeaponInfo::UpdateData() {
    if (!characterWeapon || characterWeapon->IsSlotEquals(CharacterWeapon::eWeaponSlot::SkillWeapon)) return;
    const CharacterWeaponData* current = characterWeapon->GetCurrentWeapon();
    if (current) SetBullet(current->bullet, current->auxiliary);
}

void UIWeaponInfo::SetBullet(int bullet, int total) {
    // The shown_ flag lets the first call through even if its counts equal the fields' starting
    // values.
    if (shown_ && bullet == shownBullet_ && total == shownTotal_) return;
    shown_ = true;
    shownBullet_ = bullet;
    shownTotal_ = total;
    // The strings keep their capacity: a shot rewrites them without reaching the heap.
    bulletText_.clear();
    fmt::format_to(std::back_inserter(bulletText_), "{}", bullet);
    totalText_.clear();
    // A negative total stands for endless ammunition: -1 shows the infinity sign, 30 shows "/30"
    // and 0 shows "/0".
    if (total < 0)
        totalText_ += "/\u221e";
    else
        fmt::format_to(std::back_inserter(totalText_), "/{}", total);
    if (magazineBullet) magazineBullet->SetText(bulletText_);
    if (magazineBulletTotal) magazineBulletTotal->SetText(totalText_);
}

void UIWeaponInfo::LateUpdate() { UpdateData(); }

}  // namespace game
