#include "game/lab/GradeUpgradePopup.h"

#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "game/persistence/SecurityPlayerPrefs.h"

namespace game {

int64_t GradeUpgradePopup::CostItem(int i) const {
    return i >= 0 && i < int(costArray.size()) ? costArray[size_t(i)] : -1;
}

void GradeUpgradePopup::Refresh() {
    if (itemRating) itemRating->SetText(engine::TextFormat::Format(engine::Localization::Get("Grade"), nowGrade));
    const int64_t price = CostItem(nowGrade - 1);
    const bool atTop = nowGrade >= kTopGrade || price < 0;
    canMaxUpgrade = false;
    if (atTop) {
        SetPrice(engine::Localization::Get("Msg_HighestGrade"), false);
    } else {
        SetPrice(engine::TextFormat::Format(engine::Localization::Get("NextUpgradeCost"), price), true);
        StartBudget();
        maxUpgradeGrade = CalcMaxUpgrade(nowGrade + 1);
        canMaxUpgrade = maxUpgradeGrade > nowGrade;
    }
    ShowMaxUpgradePrice(maxUpgradeGrade);
    ShowStats(atTop);
}

// With nowGrade 5 the walk starts at 6: paying for 6 and 7 but not 8 returns 7, while failing at 6
// returns 5, which leaves canMaxUpgrade false. If the budgets last to the top, the loop ends at 21
// and returns 20.
int GradeUpgradePopup::CalcMaxUpgrade(int grade) {
    for (; grade <= kTopGrade; ++grade) {
        // The multi-grade walk prices the step to `grade` by item grade - 1, one item ahead of
        // the single upgrade, as the lab's price list does.
        const int64_t cost = CostItem(grade - 1);
        if (cost < 0 || !PayStep(grade, cost)) break;
    }
    return grade - 1;
}

void GradeUpgradePopup::Upgrade() {
    const int64_t price = CostItem(nowGrade - 1);
    // The price, the grade and its waiting period reach the disk in one save.
    SecurityPlayerPrefs::Batch purchase;
    if (nowGrade >= kTopGrade || price < 0 || !Charge(price)) return;
    ++nowGrade;
    Close();
    if (upgradeComplete) upgradeComplete(nowGrade);
}

void GradeUpgradePopup::MaxUpgrade() {
    // The answer comes through a callback, so it holds a Ref and does nothing if the popup has
    // gone.
    ConfirmMaxUpgrade(nowGrade, maxUpgradeGrade, [self = engine::Ref<GradeUpgradePopup>(this)] {
        if (!self) return;
        self->nowGrade = self->maxUpgradeGrade;
        if (self->upgradeComplete) self->upgradeComplete(self->nowGrade);
    });
}

}  // namespace game
