/*
 * Tests the lucky box from the bare draw up to the popups that spend a box. The draw tests call
 * the dialog's static functions directly: one roll picks the kind of prize, another the position
 * in that kind's chance table. The later tests open the shelf, open the dialog above it and press
 * one of its two buttons. Balances are set in the UserInfo singleton before a popup opens and read
 * back from it afterwards, and the shelf has to show the same box count.
 */
#include <array>
#include <cmath>

#include "content/templates/LabPopupTemplates.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/ui/TextFormat.h"
#include "game/lab/PopupOpenLuckyBox.h"
#include "game/lab/PopupOpenLuckyBoxSub.h"
#include "game/lab/SaveLabData.h"
#include "tests/game/platform/PopupScreenTest.h"

using game::PopupOpenLuckyBox;
using game::PopupOpenLuckyBoxSub;
using Prize = PopupOpenLuckyBoxSub::ePrizeType;

namespace {

class LuckyBoxTest : public testing_support::PopupScreenTest {
protected:
    void SetUp() override {
        PopupScreenTest::SetUp();
        content::RegisterLabPopupTemplates();
    }
    static game::UserInfo& user() { return game::UserInfo::instance(); }
    // The shelf as the lab opens it.
    PopupOpenLuckyBox* OpenShelf() {
        popups->Push(engine::Resources::Load<engine::Prefab>("UI/Popup OpenLuckyBox")->Instantiate());
        Step();
        return popups->popupStack.back()->GetComponent<PopupOpenLuckyBox>();
    }
    // Counts the active items on the shelf, so a box that is hidden but still in the list is not
    // counted.
    int BoxesShown(PopupOpenLuckyBox* shelf) const {
        int n = 0;
        for (engine::GameObject* item : shelf->items) n += item->activeSelf() ? 1 : 0;
        return n;
    }
    // The dialog is taken from the top of the stack, so the shelf must be the top popup when this
    // is called.
    PopupOpenLuckyBoxSub* OpenDialog(PopupOpenLuckyBox* shelf) {
        shelf->OnClickItem();
        Step();
        return popups->popupStack.back()->GetComponent<PopupOpenLuckyBoxSub>();
    }
};

// Each prize's share over many seeds against the kind's share (60 / 30 / 10 %) times its chance.
TEST_F(LuckyBoxTest, DrawMatchesTheTableWeightsOverManySeeds) {
    // Seeds 0 to 39999 are used in each run, so the result is repeatable. For the largest share by
    // video, 0.6 * 0.5 = 0.3, the standard deviation is sqrt(0.3 * 0.7 / 40000), about 0.0023.
    constexpr int kSeeds = 40000;
    constexpr double kTolerance = 0.01;  // one percentage point: about four standard deviations here
    struct Odds {
        const char* name;
        PopupOpenLuckyBoxSub::Chances gold, stone, removeAd;
    };
    // The tables for opening with VornStone are read from an object, the ones for a video from the
    // class, hence this unused-looking dialog.
    const PopupOpenLuckyBoxSub dialogDefaults;
    const Odds odds[] = {
        {"by video", PopupOpenLuckyBoxSub::goldChanceByAd, PopupOpenLuckyBoxSub::vornstoneChanceByAd,
         PopupOpenLuckyBoxSub::removeAdChanceByAd},
        {"by VornStone", dialogDefaults.goldChanceByVornstone, dialogDefaults.vornstoneChanceByVornstone,
         dialogDefaults.removeAdChanceByVornstone},
    };
    const double kindShare[] = {0.6, 0.3, 0.1};
    for (const Odds& o : odds) {
        SCOPED_TRACE(o.name);
        // Indexed by the prize type's numeric value, then by position, so the enum order must
        // match kindShare: gold, VornStone, ad-free.
        std::array<std::array<int, 5>, 3> seen{};
        for (int seed = 0; seed < kSeeds; ++seed) {
            engine::Random::InitState(uint32_t(seed));
            const auto p = PopupOpenLuckyBoxSub::Draw(o.gold, o.stone, o.removeAd);
            ++seen[size_t(p.type)][size_t(p.position)];
        }
        const PopupOpenLuckyBoxSub::Chances* chances[] = {&o.gold, &o.stone, &o.removeAd};
        for (size_t k = 0; k < 3; ++k)
            for (size_t i = 0; i < 5; ++i) {
                // Chances are percentages within their kind. Gold position 4 by video has 50, so
                // it should come up in 0.6 * 50 / 100 = 0.3 of the draws, about 12000 times.
                const double expected = kindShare[k] * (*chances[k])[i] / 100.0;
                EXPECT_NEAR(double(seen[k][i]) / kSeeds, expected, kTolerance) << "kind " << k << " position " << i;
            }
    }
}

// The bounds are exclusive: 60 is the first roll past gold's share. The gold table's running sums
// are 5, 15, 35, 50 and 100, so a roll of 14 stops at position 1, while 15 does not lie below 15
// and goes on to position 2.
TEST_F(LuckyBoxTest, RollsPickTheKindAndTheFirstPositionWhoseRunningSumExceedsThem) {
    EXPECT_EQ(PopupOpenLuckyBoxSub::KindOf(0), Prize::Gold);
    EXPECT_EQ(PopupOpenLuckyBoxSub::KindOf(59), Prize::Gold);
    EXPECT_EQ(PopupOpenLuckyBoxSub::KindOf(60), Prize::VornStone);
    EXPECT_EQ(PopupOpenLuckyBoxSub::KindOf(89), Prize::VornStone);
    EXPECT_EQ(PopupOpenLuckyBoxSub::KindOf(90), Prize::RemoveAd);
    const auto& gold = PopupOpenLuckyBoxSub::goldChanceByAd;  // 5 10 20 15 50
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {14, 1}, {15, 2}, {49, 3}, {50, 4}, {99, 4}};
    for (auto [roll, position] : cases) EXPECT_EQ(PopupOpenLuckyBoxSub::PositionOf(gold, roll), position) << roll;
    // No running sum ever exceeds 50 here, and the result falls back to position 0 instead of
    // running off the table.
    EXPECT_EQ(PopupOpenLuckyBoxSub::PositionOf({0, 0, 0, 0, 0}, 50), 0);  // a table short of 100
}

TEST_F(LuckyBoxTest, AdFreePrizesExtendThePeriodWithTheirMessage) {
    int acknowledged = 0;
    // A table with 100 in one position makes the prize certain: the running sum stays 0 up to
    // there and then exceeds any roll from 0 to 99.
    PopupOpenLuckyBoxSub::PrizeProcess(Prize::RemoveAd, {0, 0, 0, 0, 100}, [&] { ++acknowledged; });
    EXPECT_EQ(TopMessage(), Text("PopupMSG07"));
    EXPECT_EQ(user().RemoveAdEndTime, Local("2026-03-11 12:00:00"));
    Answer();
    EXPECT_EQ(acknowledged, 1);
    // The second prize is added to the end already stored, not to the present time: 12:00 becomes
    // 13:00. The callback is left empty, which PrizeProcess has to accept.
    PopupOpenLuckyBoxSub::PrizeProcess(Prize::RemoveAd, {0, 0, 0, 100, 0}, {});
    EXPECT_EQ(TopMessage(), engine::TextFormat::Format(Text("PopupMSG08"), 60));
    EXPECT_EQ(user().RemoveAdEndTime, Local("2026-03-11 13:00:00"));
}

TEST_F(LuckyBoxTest, OpeningWithVornStonePaysTheDrawnPrizeAfterThePrice) {
    user().SaveLuckyBoxToLocal(6);
    user().SaveVornStoneToLocal(500);
    PopupOpenLuckyBox* shelf = OpenShelf();
    EXPECT_EQ(BoxesShown(shelf), 6);
    // A balance bar in the scene hears the new count too.
    auto* bar = engine::GameObject::Create("Lab")->AddComponent<game::SaveLabData>();
    PopupOpenLuckyBoxSub* dialog = OpenDialog(shelf);
    EXPECT_EQ(dialog->luckyBoxCount, 6);
    // A seed whose kind roll lands on VornStone, found by the same draw.
    uint32_t seed = 0;
    // The loop has no upper limit; it ends because about three seeds in ten give this kind.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (PopupOpenLuckyBoxSub::Draw(dialog->goldChanceByVornstone, dialog->vornstoneChanceByVornstone,
                                       dialog->removeAdChanceByVornstone)
                .type == Prize::VornStone)
            break;
    }
    // The generator is set to the same seed twice: first to learn the prize, then so that the
    // dialog draws it again. A random number taken between the second call and the dialog's draw
    // would give another prize and break the sums below.
    engine::Random::InitState(seed);
    const auto prize = PopupOpenLuckyBoxSub::Draw(dialog->goldChanceByVornstone, dialog->vornstoneChanceByVornstone,
                                                  dialog->removeAdChanceByVornstone);
    engine::Random::InitState(seed);
    dialog->OnClickUseVornstone();
    // The price of 120 comes off and the prize goes on, so the balance is 380 plus the prize. The
    // stones must be added to the reduced balance, not to the one the dialog opened with.
    EXPECT_EQ(user().VornStone(), 500 - 120 + prize.value);
    EXPECT_EQ(user().LuckyBox(), 5);
    EXPECT_EQ(BoxesShown(shelf), 5);
    EXPECT_EQ(bar->NowLuckyBox(), 5);
    EXPECT_EQ(TopMessage(), engine::TextFormat::Format(Text("PopupMSG06"), prize.value));
    Step(1.0 / 60, 2);
    EXPECT_EQ(popups->GetPopup("Popup OpenLuckyBoxSub"), nullptr);
}

// 119 stones are one short of the price. With no box either, the VornStone button answers with the
// same message as the video button, so the box count is checked before the stones.
TEST_F(LuckyBoxTest, NoBoxOrTooFewStonesOpenNothing) {
    user().SaveVornStoneToLocal(119);
    PopupOpenLuckyBox* shelf = OpenShelf();
    EXPECT_EQ(BoxesShown(shelf), 0);
    PopupOpenLuckyBoxSub* dialog = OpenDialog(shelf);
    dialog->OnClickViewAd();
    EXPECT_EQ(TopMessage(), Text("PopupMSG03"));
    EXPECT_FALSE(video().isShowing());
    Answer();
    dialog->OnClickUseVornstone();
    EXPECT_EQ(TopMessage(), Text("PopupMSG03"));
    Answer();

    user().SaveLuckyBoxToLocal(2);
    // The two boxes were saved while the dialog was already open; enabling it again makes it take
    // up the new count.
    dialog->OnEnable();  // as when shown again
    dialog->OnClickUseVornstone();
    EXPECT_EQ(TopMessage(), Text("PopupMSG04"));
    Answer();  // OK: the VornStone video's own offer
    // Accepting the offer leads to a second question, and up to that point neither stones nor
    // boxes have changed.
    EXPECT_EQ(TopMessage(), engine::TextFormat::Format(Text("PopupMSG13"), 0));
    EXPECT_EQ(user().VornStone(), 119);
    EXPECT_EQ(user().LuckyBox(), 2);
}

TEST_F(LuckyBoxTest, OpeningByVideoOnlyWhenItFinishes) {
    user().SaveLuckyBoxToLocal(3);
    PopupOpenLuckyBox* shelf = OpenShelf();
    PopupOpenLuckyBoxSub* dialog = OpenDialog(shelf);
    // A failed video must cost no box and leave the dialog usable, since the same dialog is
    // pressed again below.
    video().forcedResult = engine::RewardedVideoService::ShowResult::Failed;
    dialog->OnClickViewAd();
    WatchVideo();
    EXPECT_EQ(user().LuckyBox(), 3);
    EXPECT_EQ(TopMessage(), Text("Msg_VideoAdsFailed"));
    Answer();

    video().forcedResult.reset();
    // The generator is not seeded here, so the prize may be of any kind. The balances are noted
    // beforehand and the check below accepts a rise in either one or a running ad-free period.
    const int64_t gold = user().Gold();
    const int stones = user().VornStone();
    dialog->OnClickViewAd();
    WatchVideo();
    EXPECT_EQ(user().LuckyBox(), 2);
    EXPECT_EQ(BoxesShown(shelf), 2);
    EXPECT_TRUE(user().Gold() > gold || user().VornStone() > stones || user().CheckActiveRemoveAdTime());
    Step(1.0 / 60, 2);
    // Paying the prize closes the dialog but leaves the shelf under it open.
    EXPECT_EQ(popups->GetPopup("Popup OpenLuckyBoxSub"), nullptr);
    EXPECT_NE(popups->GetPopup("Popup OpenLuckyBox"), nullptr);
}

}  // namespace
