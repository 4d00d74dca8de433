#pragma once
#include "engine/core/Behaviour.h"
#include "game/popups/LuckyBoxDraw.h"

namespace game {

// The opening dialog of one lucky box: for a rewarded video or for 120 VornStone, one prize of
// the draw.
class PopupOpenLuckyBoxSub : public engine::Behaviour, public LuckyBoxDraw {
public:
    Chances goldChanceByVornstone = {20, 50, 15, 5, 10};
    Chances vornstoneChanceByVornstone = {20, 50, 15, 5, 10};
    Chances removeAdChanceByVornstone = {5, 50, 15, 20, 10};

    int luckyBoxCount = 0;  // the boxes held when the dialog was shown

    void OnClickViewAd();
    void OnClickUseVornstone();
    void Close();

    void OnEnable() override;
    const engine::MessageTable* Messages() const override;

private:
    // One box fewer, and every screen showing the count told so.
    static void TakeOneBox();
};

}  // namespace game
