#include "game/weapons/CharacterWeapon.h"

#include <cmath>

#include "game/data/DataTable.h"
#include "game/data/DataTableWeapon.h"

namespace game {

engine::Routine CharacterWeapon::InitWeapons(std::string mainWeapon, std::string subWeapon) {
    mainWeaponCode = std::move(mainWeapon);
    subWeaponCode = std::move(subWeapon);
    co_await engine::NextFrame{};
}

void CharacterWeapon::Reset() { ++resets; }

int CharacterWeapon::ChargeBulletByItem(float percent) {
    const auto* row = DataTable::GetTable<DataTableWeapon>()->GetRow<DataTableWeapon::Row>("code", mainWeaponCode);
    const int n = row ? static_cast<int>(std::nearbyint(float(row->magazine()) * percent)) : 0;
    chargedBullets += n;
    return n;
}

const engine::MessageTable* CharacterWeapon::Messages() const {
    static const auto table = engine::MessageTable::Of<CharacterWeapon>({
        {"Reset", &CharacterWeapon::Reset},
    });
    return &table;
}

}  // namespace game
