#pragma once
#include <string>

namespace game {

// One weapon of the lab's stored list: the code of its current grade row and whether it is owned.
struct WeaponInfo {
    std::string code;
    bool isHave = false;

    bool operator==(const WeaponInfo&) const = default;
};

}  // namespace game
