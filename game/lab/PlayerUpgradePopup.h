#pragma once
#include "game/data/DataTableUpgrade.h"
#include "game/lab/GradeUpgradePopup.h"

namespace game {

// The player-stat lab's upgrade popup for one stat (health, item magnet, move speed, fist).
class PlayerUpgradePopup : public GradeUpgradePopup {
public:
    engine::UILabel* explain = nullptr;
    engine::UILabel* statusArr = nullptr;
    DataTableUpgrade::Type type = DataTableUpgrade::HP;
    const DataTableUpgrade::Row* upgradeRow = nullptr;

    void Setup(DataTableUpgrade::Type type, int grade, const DataTableUpgrade::Row* row);

    // A stat's value at a grade as the lab shows it ("120", "2.25m", "5.5", "110").
    static std::string ValueText(DataTableUpgrade::Type type, const DataTableUpgrade::Row& row, int grade);

protected:
    void ShowStats(bool atTop) override;
};

}  // namespace game
