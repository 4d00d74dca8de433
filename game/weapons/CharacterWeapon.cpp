#include "game/weapons/CharacterWeapon.h"

namespace game {

engine::Routine CharacterWeapon::InitWeapons(std::string mainWeapon, std::string subWeapon) {
    mainWeaponCode = std::move(mainWeapon);
    subWeaponCode = std::move(subWeapon);
    co_await engine::NextFrame{};
}

void CharacterWeapon::Reset() { ++resets; }

const engine::MessageTable* CharacterWeapon::Messages() const {
    static const auto table = engine::MessageTable::Of<CharacterWeapon>({
        {"Reset", &CharacterWeapon::Reset},
    });
    return &table;
}

}  // namespace game
