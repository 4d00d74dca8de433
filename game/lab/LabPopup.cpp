/*
 * Gives the lab's upgrade popups their opening and closing, their payments and their message
 * boxes. A single-grade purchase goes through Charge. For a multi-grade one, StartBudget copies
 * the balances, PayStep takes off one grade at a time, and ConfirmMaxUpgrade then sets the real
 * balances to what the budgets have left. Until that confirmation no balance changes, so the steps
 * can be walked just to show a price.
 */
#include "game/lab/LabPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UINavigation.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "game/lab/SaveLabData.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/popups/PopupManager.h"

namespace game {

void LabPopup::Open() {
    // Opening twice would save this popup's own handler as the previous one, and Close could then
    // never restore the real one.
    if (gameObject()->activeSelf()) return;
    gameObject()->SetActive(true);
    // Keys and gamepads start on the upgrade.
    if (upgradeButton) engine::UINavigation::Prefer(upgradeButton->gameObject());
    if (PopupManager* popups = PopupManager::instance) {
        backBefore_ = popups->onBack;
        popups->onBack = [self = engine::Ref<LabPopup>(this)] {
            if (self) self->Close();
        };
    }
}

void LabPopup::Close() {
    // A second Close would overwrite the back handler with the emptied backBefore_.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    if (PopupManager* popups = PopupManager::instance) popups->onBack = std::move(backBefore_);
    backBefore_ = nullptr;
}

bool LabPopup::IsOpen() const { return gameObject()->activeSelf(); }

int64_t LabPopup::Gold() const { return saveLabData ? saveLabData->NowExp() : 0; }
int LabPopup::VornStone() const { return saveLabData ? saveLabData->NowVornStone() : 0; }

void LabPopup::StartBudget() {
    maxUpgradeCost = Gold();
    // Turns VornStone into seconds of waiting: 10 stones at 3 minutes each give 1800. Widened to
    // 64 bits before multiplying, so large balances do not overflow an int.
    maxUpgradeCost_vornstone = int64_t(VornStone()) * UserInfo::instance().GetNowVornStoneMinute() * 60;
}

// Both budgets are tested before either is reduced, so a refused step leaves them as they were.
bool LabPopup::PayStep(int grade, int64_t cost) {
    if (maxUpgradeCost < cost) return false;
    const int wait = PopupReduceRemainingTime::GetUpgradeDelaytime(grade);
    if (maxUpgradeCost_vornstone < wait) return false;
    maxUpgradeCost_vornstone -= wait;
    maxUpgradeCost -= cost;
    return true;
}

int LabPopup::VornStoneLeft() const {
    // Rounds down, so a stone used in part counts as spent. From 1800 seconds, a wait of 500
    // leaves 1300, and 1300 / 180 gives 7 of 10 stones left. The minutes per stone must not be
    // zero.
    return int(maxUpgradeCost_vornstone / (60 * UserInfo::instance().GetNowVornStoneMinute()));
}

bool LabPopup::Charge(int64_t cost) {
    if (!saveLabData || saveLabData->NowExp() < cost) {
        ShowSimple("Msg_NotEnoughGold");
        return false;
    }
    saveLabData->SetNowExp(saveLabData->NowExp() - cost);
    return true;
}

void LabPopup::ConfirmMaxUpgrade(int fromGrade, int toGrade, std::function<void()> apply) {
    if (!canMaxUpgrade || !saveLabData) {
        ShowSimple("Msg_NotEnough");
        return;
    }
    // Fixed now, so that walking the budgets again while the box is open cannot change the agreed
    // amounts.
    const int64_t goldLeft = maxUpgradeCost;
    const int stoneLeft = VornStoneLeft();
    const std::string message = engine::TextFormat::Format(engine::Localization::Get("Msg_MaxUpgrade"), fromGrade,
                                                           toGrade, Gold(), goldLeft, VornStone(), stoneLeft);
    PopupManager* popups = PopupManager::instance;
    if (!popups) return;
    popups->ShowMessageBoxConfirm(engine::Localization::Get("Title_MaxUpgrade"), message,
                                  [self = engine::Ref<LabPopup>(this), goldLeft, stoneLeft, apply = std::move(apply)] {
                                      // Setting the balances to what is left must never raise them: a balance that fell
                                      // while the box was open no longer pays for this upgrade.
                                      if (!self || !self->saveLabData) return;
                                      SaveLabData& lab = *self->saveLabData;
                                      if (lab.NowExp() < goldLeft || lab.NowVornStone() < stoneLeft) return;
                                      // Both prices and every grade bought reach the disk in one save.
                                      SecurityPlayerPrefs::Batch purchase;
                                      lab.SetNowExp(goldLeft);
                                      lab.SetNowVornStone(stoneLeft);
                                      // The popup closes before `apply` runs, still inside the
                                      // batch so that the grades join the payment.
                                      self->Close();
                                      apply();
                                  });
}

void LabPopup::ShowMaxUpgradePrice(int toGrade) {
    if (!maxUpgradePrice) return;
    if (!canMaxUpgrade) {
        maxUpgradePrice->SetText("");
        return;
    }
    // The price is the balance minus the whole stones left: 10 - 7 shows 3.
    maxUpgradePrice->SetText(engine::TextFormat::Format(engine::Localization::Get("MaxUpgradePrice"),
                                                        VornStone() - VornStoneLeft(), toGrade));
}

void LabPopup::SetPrice(std::string_view text, bool buttonsOn) {
    if (upgradePrice) upgradePrice->SetText(text);
    if (upgradeButton) upgradeButton->SetIsEnabled(buttonsOn);
    if (maxUpgradeButton) maxUpgradeButton->SetIsEnabled(buttonsOn);
}

void LabPopup::ShowSimple(std::string_view key) {
    if (PopupManager* popups = PopupManager::instance) popups->ShowMessageBoxSimple("", engine::Localization::Get(key));
}

}  // namespace game
