#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "game/data/DataTableWeapon.h"
#include "game/lab/LabPopup.h"

namespace game {

// The weapon lab's upgrade popup: the next grade for Gold, or as many grades as the Gold and
// the VornStone's worth of waiting allow.
class UpgradePopup : public LabPopup {
public:
    using Row = DataTableWeapon::Row;

    std::array<engine::UILabel*, 5> statusArr{};
    std::function<void(const Row&)> upgradeComplete;
    const Row* weaponData = nullptr;
    const Row* upgradeData = nullptr;
    const Row* maxUpgradeResult = nullptr;

    void Setup(std::string_view weaponCode);
    void Upgrade();
    void MaxUpgrade();
    void RefreshContents();
    // The last grade the budgets reach going up from `nextGrade` (nextGrade - 1 when none).
    int CalcMaxUpgrade(int nextGrade, const Row* upgradeData);

private:
    const DataTableWeapon* table() const;
    void Complete(const Row& row);
};

}  // namespace game
