#pragma once
#include <vector>

#include "game/persistence/LocalDataClass.h"

namespace game {

// Stored stat and skill grades as the labs use them.
struct LabGrades {
    static constexpr int kTop = 20;
    // A grade outside 1..20 (a damaged store) is read as the nearest one, so no price or
    // value lookup goes past its list.
    static std::vector<LocalDataClass::UpgradeInfo> Sanitized(std::vector<LocalDataClass::UpgradeInfo> list);
};

}  // namespace game
