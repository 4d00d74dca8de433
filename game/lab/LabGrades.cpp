/*
 * Clamps each stored grade to 1..kTop: 0 becomes 1 and 25 becomes 20.
 */
#include "game/lab/LabGrades.h"

#include <algorithm>

namespace game {

std::vector<LocalDataClass::UpgradeInfo> LabGrades::Sanitized(std::vector<LocalDataClass::UpgradeInfo> list) {
    for (auto& entry : list) entry.Grade = std::clamp(entry.Grade, 1, kTop);
    return list;
}

}  // namespace game
