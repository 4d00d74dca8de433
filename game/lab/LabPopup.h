#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class SaveLabData;

// What the three upgrade popups of the lab share: the item's picture, name, grade and price,
// the two upgrade buttons, opening with the back key closing it, the Gold and VornStone
// budgets of a multi-grade upgrade and the boxes they answer with.
class LabPopup : public engine::Behaviour {
public:
    SaveLabData* saveLabData = nullptr;
    engine::UISprite* itemThumb = nullptr;
    engine::UILabel* itemName = nullptr;
    engine::UILabel* itemRating = nullptr;
    engine::UILabel* upgradePrice = nullptr;
    engine::UIButton* upgradeButton = nullptr;
    engine::UIButton* maxUpgradeButton = nullptr;
    engine::UILabel* maxUpgradePrice = nullptr;  // on the multi-grade button: its VornStone and grade

    int64_t maxUpgradeCost = 0;            // Gold left after a multi-grade upgrade
    int64_t maxUpgradeCost_vornstone = 0;  // VornStone's worth of waiting, in seconds
    bool canMaxUpgrade = false;

    void Close();
    bool IsOpen() const;

protected:
    void Open();
    // Gold and waiting-time budgets from the current balances.
    void StartBudget();
    // Pays the step to `grade` (its Gold price and its waiting period) from the budgets, if both allow.
    bool PayStep(int grade, int64_t cost);
    int64_t Gold() const;
    int VornStone() const;
    int VornStoneLeft() const;
    // The single-grade purchase: false (and "Msg_NotEnoughGold") when the Gold is short.
    bool Charge(int64_t cost);
    // The multi-grade confirmation; `apply` runs on OK after the balances were paid.
    void ConfirmMaxUpgrade(int fromGrade, int toGrade, std::function<void()> apply);
    void SetPrice(std::string_view text, bool buttonsOn);
    // After the budgets were walked: what the multi-grade upgrade would take in VornStone and the
    // grade it reaches, or nothing when it cannot be made.
    void ShowMaxUpgradePrice(int toGrade);

    static void ShowSimple(std::string_view key);

private:
    std::function<void()> backBefore_;
};

}  // namespace game
