#pragma once
#include <array>
#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

// The opening dialog of one lucky box: for a rewarded video or for 120 VornStone, one random
// prize of Gold, VornStone or ad-free time. The draw itself is static: the battle and the menu
// open a box directly after a video through EndViewAd.
class PopupOpenLuckyBoxSub : public engine::Behaviour {
public:
    using Chances = std::array<int, 5>;  // percent per prize position, summing to 100
    using OnClickOK = std::function<void()>;
    enum class ePrizeType { Gold = 0, VornStone = 1, RemoveAd = 2 };

    static constexpr int VORNSTONE_PRICE = 120;

    static constexpr std::array<int, 5> goldValue = {10000, 30000, 50000, 100000, 150000};
    static constexpr Chances goldChanceByAd = {5, 10, 20, 15, 50};
    static constexpr std::array<int, 5> vornstoneValue = {360, 720, 900, 1200, 1440};
    static constexpr Chances vornstoneChanceByAd = {5, 10, 50, 15, 20};
    static constexpr std::array<int, 5> removeAdValue = {5, 10, 30, 60, 1440};  // minutes
    static constexpr Chances removeAdChanceByAd = {5, 10, 50, 15, 20};

    Chances goldChanceByVornstone = {20, 50, 15, 5, 10};
    Chances vornstoneChanceByVornstone = {20, 50, 15, 5, 10};
    Chances removeAdChanceByVornstone = {5, 50, 15, 20, 10};

    int luckyBoxCount = 0;  // the boxes held when the dialog was shown

    // One prize: its kind, its position in the kind's table and its amount.
    struct Prize {
        ePrizeType type = ePrizeType::Gold;
        int position = 0;
        int value = 0;
    };

    // Draws and grants one prize with the video odds; `onClickOK` runs when the prize message
    // is closed.
    static void EndViewAd(OnClickOK onClickOK = {});
    static void PrizeProcess(ePrizeType type, const Chances& chanceArray, OnClickOK onClickOK);

    // The draw on the game's random generator: the kind from one roll of 0-99 (below 60 Gold,
    // below 90 VornStone, else ad-free time), the position from a second roll against the
    // kind's chances.
    static Prize Draw(const Chances& gold, const Chances& vornstone, const Chances& removeAd);
    static ePrizeType KindOf(int roll);
    // The first position whose running sum of chances exceeds `roll`; 0 when none does.
    static int PositionOf(const Chances& chances, int roll);

    void OnClickViewAd();
    void OnClickUseVornstone();
    void Close();

    void OnEnable() override;
    const engine::MessageTable* Messages() const override;

private:
    static Prize Roll(ePrizeType type, const Chances& chances);
    static void Grant(const Prize& prize, OnClickOK onClickOK);
    // One box fewer, and every screen showing the count told so.
    static void TakeOneBox();
};

}  // namespace game
