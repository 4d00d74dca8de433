#pragma once
#include <functional>
#include <vector>

#include "game/lab/LabPopup.h"

namespace game {

// The part of the player-stat and skill popups that does not depend on what is upgraded:
// grades 1 to 20 priced by a list of costs, one grade for Gold or several for Gold and
// VornStone.
class GradeUpgradePopup : public LabPopup {
public:
    static constexpr int kTopGrade = 20;

    std::function<void(int newGrade)> upgradeComplete;
    int maxUpgradeGrade = 0;
    int nowGrade = 1;
    std::vector<int> costArray;

    void Upgrade();
    void MaxUpgrade();
    // The last grade the budgets reach going up from `grade` (grade - 1 when none).
    int CalcMaxUpgrade(int grade);

protected:
    // The price, buttons and multi-grade budget for `nowGrade`; then the stat texts.
    void Refresh();
    // Current and next grade's values (below the top grade), or the current one alone.
    virtual void ShowStats(bool atTop) = 0;

private:
    int64_t CostItem(int i) const;  // -1 when the list has no such item
};

}  // namespace game
