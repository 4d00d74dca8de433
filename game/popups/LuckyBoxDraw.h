#pragma once
#include <array>
#include <functional>

namespace game {

// The lucky box's draw: one random prize of Gold, VornStone or ad-free time, granted with its
// message. It sits below the battle and the menu, which open a box directly after a video
// (EndViewAd); the lab's dialog adds the purchase with VornStone.
struct LuckyBoxDraw {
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

protected:
    static Prize Roll(ePrizeType type, const Chances& chances);
    static void Grant(const Prize& prize, OnClickOK onClickOK);
    // A message with the text of `key`, or `ok` at once when no popup manager can show it.
    static void Simple(const char* key, OnClickOK ok = {});
};

}  // namespace game
