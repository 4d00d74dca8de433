#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Localization.h"
#include "game/bot/BotPlayer.h"
#include "game/bot/LabPolicy.h"
#include "game/bot/PlayerOpsApplier.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableWeapon.h"
#include "game/lab/LabForSkill.h"
#include "game/lab/LabForUser.h"
#include "game/lab/LabForWeapon.h"
#include "game/persistence/LabLists.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/popups/PopupManager.h"
#include "tests/game/lab/LabSceneFixture.h"

namespace {

class LabPolicyTest : public lab_test::LabSceneTest {
protected:
    // One visit, frame by frame as the run plays it: the policy's taps go in through the
    // player's controls; time away moves the wall clock on between a pause and a resume.
    // True once the lab's way back has left the scene.
    bool Visit(game::LabPolicy& policy, int& awaySeconds) {
        policy.BeginVisit();
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (engine::SceneManager::GetActiveScene().name != "Lab") return true;
            game::PlayerOps ops;
            policy.Think(ops);
            if (ops.awaySeconds > 0) {
                awaySeconds += ops.awaySeconds;
                engine::Engine::Current()->BroadcastPause(true);
                AdvanceWallClock(ops.awaySeconds);
                engine::Engine::Current()->BroadcastPause(false);
            }
            applier.Apply(ops);
            Step();
        }
        return false;
    }
    game::PlayerOpsApplier applier;
};

// With a new player's Gold the policy buys the next families, carries the strongest, then goes
// round the equipped weapon, health and the skills one grade each; the next visit waits out the
// weapon's waiting period before its next grade, and every price is paid from the balance.
TEST_F(LabPolicyTest, BuysFamiliesThenGoesRoundTheUpgradesAndWaitsOutATimer) {
    // A player who has seen the menu once (which would grant the new player's balance).
    game::SecurityPlayerPrefs::SetInt(game::PrefsKey::NewUser, 1);
    SetGold(100000);
    SetStones(0);
    Open();
    game::LabPolicy policy;
    int away = 0;
    ASSERT_TRUE(Visit(policy, away));
    const auto& list = game::LabForWeapon::weaponList();
    ASSERT_GE(list.size(), 3u);
    EXPECT_TRUE(list[1].isHave);                                       // Wasp, 30 000
    EXPECT_TRUE(list[2].isHave);                                       // Harrow, 60 000
    EXPECT_EQ(game::UserInfo::instance().equippedWeapon(), "AR_B02");  // Harrow, the most damage a minute, grade 2
    EXPECT_EQ(game::LabForUser::upgradeList()[0].Grade, 2);
    EXPECT_EQ(game::LabForSkill::skillList()[0].Grade, 2);  // the rocket
    EXPECT_EQ(StoredGold(), 100000 - 30000 - 60000 - 4000 - 1500 - 3000);
    EXPECT_EQ(policy.spent().gold, 98500);
    EXPECT_EQ(away, 0);
    EXPECT_NE(policy.bought().find("bought Harrow"), std::string::npos) << policy.bought();
    // Too poor for anything else: the next visit is worth it from the cheapest price seen.
    EXPECT_FALSE(policy.WantsVisit(1500));
    EXPECT_TRUE(policy.WantsVisit(10000));

    // The Harrow's grade-2 waiting period still runs; with no VornStone it is waited out (and so
    // is each one after it that stands before a grade the Gold still pays for).
    SetGold(StoredGold() + 20000);
    Open();
    ASSERT_TRUE(Visit(policy, away));
    EXPECT_GE(away, 55);
    EXPECT_EQ(game::UserInfo::instance().equippedWeapon().substr(0, 4), "AR_B");
    EXPECT_GE(game::UserInfo::instance().equippedWeapon(), "AR_B03");
}

// Message boxes are answered as a player would: offers taken, the request to rate declined.
TEST_F(LabPolicyTest, MessageBoxesAreAnsweredOkExceptTheRatingRequest) {
    Open();
    EXPECT_EQ(game::MessageBoxAnswer(), nullptr);
    popups->ShowMessageBoxConfirm("", engine::Localization::Get("Msg_StoreRate"));
    Step();
    ASSERT_NE(game::MessageBoxAnswer(), nullptr);
    EXPECT_STREQ(game::MessageBoxAnswer(), "ButtonCancel");
    game::PlayerOpsApplier::PressButton("ButtonCancel");
    Step(1.0 / 60, 3);
    popups->ShowMessageBoxConfirm("", engine::Localization::Get("Msg_BuyWeapon"));
    Step();
    EXPECT_STREQ(game::MessageBoxAnswer(), "ButtonOK");
}

// A weapon timer stored near the largest int of seconds on (a clock once set decades ahead) is
// read as its grade's period: the policy waits out one minute for the 60 s grade, not decades,
// and its arithmetic on the wait stays in range.
TEST_F(LabPolicyTest, AStoredWaitFarAheadIsWaitedOutForItsPeriodOnly) {
    game::SecurityPlayerPrefs::SetInt(game::PrefsKey::NewUser, 1);
    auto list = game::LabLists::LoadWeaponList();
    ASSERT_EQ(list[0].code, "AR_A01");
    list[0].code = "AR_A02";  // Kestrel grade 2, the one equipped
    game::LabLists::SaveWeaponList(list);
    game::SecurityPlayerPrefs::SetString(game::PrefsKey::EquipWeapon, "AR_A02");
    game::SecurityPlayerPrefs::SetString(game::PrefsKey::WeaponUpgradeTime("Kestrel"),
                                         game::DateTimeText::ToLocalText(game::DateTimeText::Now() +
                                                                         std::chrono::seconds(0x7fffffffLL - 1)));
    const auto* next =
        game::DataTable::GetTable<game::DataTableWeapon>()->GetRow<game::DataTableWeapon::Row>("code", "AR_A03");
    ASSERT_NE(next, nullptr);
    SetGold(next->cost());  // the next grade and nothing else
    SetStones(0);
    Open();
    ASSERT_EQ(weapons->TimerAt(0)->nowRemainingTime, 60);
    game::LabPolicy policy;
    int away = 0;
    ASSERT_TRUE(Visit(policy, away));
    EXPECT_EQ(away, 61);
    EXPECT_EQ(game::LabForWeapon::weaponList()[0].code, "AR_A03");
    EXPECT_EQ(StoredGold(), 0);
}

}  // namespace
