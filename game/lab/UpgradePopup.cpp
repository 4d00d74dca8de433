/*
 * Drives the weapon upgrade popup over table rows linked by upgrade code. Setup picks the current
 * row, and RefreshContents finds the next one, compares their stats and works out the highest
 * grade the VornStone budget reaches. Upgrade and MaxUpgrade act on what that refresh left in
 * upgradeData and maxUpgradeResult, so a refresh must come before either. Both finish in Complete,
 * which hands the new row to the listener.
 */
#include "game/lab/UpgradePopup.h"

#include <cmath>

#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/data/DataTable.h"
#include "game/lab/LabStatText.h"
#include "game/lab/SaveLabData.h"
#include "game/persistence/SecurityPlayerPrefs.h"

namespace game {

namespace {
constexpr int kTopGrade = 20;

void Set(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

const DataTableWeapon* UpgradePopup::table() const { return DataTable::GetTable<DataTableWeapon>(); }

void UpgradePopup::Setup(std::string_view code) {
    const Row* row = table()->GetRow<Row>("code", code);
    // An unknown code leaves the popup closed or still on its earlier weapon.
    if (!row) return;
    Open();
    weaponData = row;
    if (itemThumb) itemThumb->spriteName = row->name();
    Set(itemName, row->name());
    RefreshContents();
}

void UpgradePopup::RefreshContents() {
    if (!weaponData) return;
    const Row& now = *weaponData;
    Set(itemRating, engine::TextFormat::Format(engine::Localization::Get("Grade"), now.rating()));
    // The code "none" marks the last grade of a weapon; a code with no row is treated the same
    // way.
    upgradeData = now.upgrade_code() == "none" ? nullptr : table()->GetRow<Row>("code", now.upgrade_code());
    if (!upgradeData) {
        // maxUpgradeResult may still point to the row of an earlier refresh, so this flag has to
        // be cleared and is tested together with it.
        canMaxUpgrade = false;
        ShowMaxUpgradePrice(0);
        SetPrice(engine::Localization::Get("Msg_HighestGrade"), false);
        const std::string c = "[7DC8D0]";
        Set(statusArr[0], c + LabStatText::Number(now.damage()));
        Set(statusArr[1], c + LabStatText::Number(now.rpm()));
        Set(statusArr[2], c + LabStatText::Number(LabStatText::Spread(now.accuracy())));
        Set(statusArr[3], c + LabStatText::Number(now.mobility()));
        Set(statusArr[4], engine::TextFormat::Format("[7DC8D0]{0}/{1}", now.bullet(), now.magazine()));
        return;
    }
    const Row& next = *upgradeData;
    SetPrice(engine::TextFormat::Format(engine::Localization::Get("NextUpgradeCost"), next.cost()), true);
    canMaxUpgrade = false;
    if (VornStone() > 0) {
        // The budget is started afresh before the climb, as CalcMaxUpgrade puts each grade's cost
        // through PayStep.
        StartBudget();
        const int r = CalcMaxUpgrade(now.rating() + 1, upgradeData);
        // A result equal to the current rating means that not even the first step could be paid,
        // so there is no row to offer.
        maxUpgradeResult = r > now.rating() ? table()->GetWeaponByRating(now.name(), r) : nullptr;
        canMaxUpgrade = maxUpgradeResult != nullptr;
    }
    ShowMaxUpgradePrice(maxUpgradeResult && canMaxUpgrade ? maxUpgradeResult->rating() : 0);
    Set(statusArr[0], LabStatText::Compare(now.damage(), next.damage()));
    Set(statusArr[1], LabStatText::Compare(now.rpm(), next.rpm()));
    Set(statusArr[2], LabStatText::Compare(LabStatText::Spread(now.accuracy()), LabStatText::Spread(next.accuracy())));
    Set(statusArr[3], LabStatText::Compare(now.mobility(), next.mobility()));
    Set(statusArr[4], engine::TextFormat::Format("[7DC8D0]{0}/{1} [FF5B5B]→ {2}/{3}", now.bullet(), now.magazine(),
                                                 next.bullet(), next.magazine()));
}

// Climbs grade by grade and returns the last one paid for. From rating 3 it starts at 4; if 4 and
// 5 are paid and 6 is refused, it returns 6 - 1 = 5. A paid grade that is the top or has no
// further code is returned as it stands, and a missing row ends the climb like a refusal.
int UpgradePopup::CalcMaxUpgrade(int nextGrade, const Row* next) {
    while (next && PayStep(nextGrade, next->cost())) {
        if (nextGrade + 1 > kTopGrade || next->upgrade_code() == "none") return nextGrade;
        next = table()->GetRow<Row>("code", next->upgrade_code());
        ++nextGrade;
    }
    return nextGrade - 1;
}

void UpgradePopup::Upgrade() {
    // The price, the grade and its waiting period reach the disk in one save.
    SecurityPlayerPrefs::Batch purchase;
    // A failed charge returns before weaponData moves on, so the grade changes only once the price
    // is paid.
    if (!upgradeData || !Charge(upgradeData->cost())) return;
    weaponData = upgradeData;
    Close();
    Complete(*weaponData);
}

void UpgradePopup::MaxUpgrade() {
    if (!weaponData) return;
    // A max upgrade that is not on offer goes to ConfirmMaxUpgrade as grade 0.
    const Row* result = canMaxUpgrade ? maxUpgradeResult : nullptr;
    // The row is captured at the press, so a refresh while the question is open cannot change
    // which grade is granted. The Ref covers a popup destroyed before the answer.
    ConfirmMaxUpgrade(weaponData->rating(), result ? result->rating() : 0,
                      [self = engine::Ref<UpgradePopup>(this), result] {
                          if (!self || !result) return;
                          self->weaponData = result;
                          self->Complete(*result);
                      });
}

void UpgradePopup::Complete(const Row& row) {
    // The listener is optional; without one the new row stays only in weaponData.
    if (upgradeComplete) upgradeComplete(row);
}

}  // namespace game
