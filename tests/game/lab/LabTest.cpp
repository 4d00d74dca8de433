/*
 * Drives the Lab scene through its pages and popups and checks the stored values, the in-memory
 * lists and the labels that result. Balances and lists a test needs in the store are written
 * before Open or Restart loads the scene. Restart also drops the process-wide lists, so what is
 * seen afterwards has come through the store. An upgrade starts at a page, continues in that
 * page's popup and, where a message asks, ends with Answer. Waiting periods are stored as end
 * times on a wall clock that the tests move by hand, while an open page counts down in game time.
 */
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/ui/TextFormat.h"
#include "engine/ui/UIButton.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableUpgrade.h"
#include "game/data/DataTableWeapon.h"
#include "game/lab/PlayerUpgradePopup.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "game/lab/SkillUpgradePopup.h"
#include "game/lab/UpgradePopup.h"
#include "game/lab/WeaponItem.h"
#include "game/persistence/LabListJson.h"
#include "game/persistence/LabLists.h"
#include "tests/game/lab/LabSceneFixture.h"

using game::PrefsKey;
using game::SecurityPlayerPrefs;
using Row = game::DataTableWeapon::Row;

namespace {

class LabTest : public lab_test::LabSceneTest {
protected:
    static const game::DataTableWeapon& Weapons() { return *game::DataTable::GetTable<game::DataTableWeapon>(); }
    // The result is dereferenced at once, so the code must exist in the table.
    static const Row& WeaponRow(std::string_view code) { return *Weapons().GetRow<Row>("code", code); }
    // A key counts as stored only while it holds some text.
    static bool Stored(std::string_view key) { return !SecurityPlayerPrefs::GetString(key).empty(); }
    // Matches the code an entry has now. An upgrade changes the code but not the position, so
    // tests take the index first and keep it: after AR_A01 has become AR_A04, searching for AR_A01
    // would give -1.
    static int ListIndex(std::string_view code) {
        const auto& list = game::LabForWeapon::weaponList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].code == code) return int(i);
        return -1;
    }
    // Looks a card up by its display name, such as Wasp, not by its weapon code. Empty slots are
    // skipped, and a weapon without a card gives null. The pointer belongs to the loaded scene, so
    // fetch it again after a restart.
    game::WeaponItem* Card(std::string_view name) const {
        for (const auto& item : weapons->itemList)
            if (item && item->strName == name) return item.Get();
        return nullptr;
    }
    // Leaves exactly one of the three pages active. The casts give the pointers one common type,
    // which the braced list and the comparison with page need.
    void ShowPage(engine::Behaviour* page) {
        for (auto* p : {static_cast<engine::Behaviour*>(weapons), static_cast<engine::Behaviour*>(stats),
                        static_cast<engine::Behaviour*>(skills)})
            p->gameObject()->SetActive(p == page);
        Step();
    }
    // A stat upgrade of one grade from the popup, as the player makes it.
    void UpgradeStat(int stat) {
        // The page's call only opens the popup for this stat; the popup's own call makes the
        // purchase.
        stats->Upgrade(stat);
        stats->upgradePopup->Upgrade();
        Step();
    }
};

// ---- weapons ----

TEST_F(LabTest, BuyingNeedsTheWholePrice) {
    const Row& wasp = WeaponRow("SMG_A01");
    const int i = ListIndex("SMG_A01");
    ASSERT_GE(i, 0);
    ASSERT_GT(wasp.cost(), 0);
    // One Gold short comes first, then the exact price. The order matters, because a purchase is
    // stored and the weapon would already be owned in the next pass.
    for (int64_t gold : {int64_t(wasp.cost()) - 1, int64_t(wasp.cost())}) {
        SetGold(gold);
        Restart();
        weapons->Buy(i);
        // The question appears even when the Gold does not suffice; the shortage is reported only
        // after the answer.
        EXPECT_EQ(TopMessage(), engine::TextFormat::Format(Text("Msg_BuyWeapon"), wasp.name(), wasp.cost()));
        Answer();
        const bool enough = gold == wasp.cost();
        EXPECT_EQ(game::LabForWeapon::weaponList()[size_t(i)].isHave, enough) << gold;
        EXPECT_EQ(StoredGold(), enough ? 0 : gold);
        EXPECT_EQ(Card("Wasp")->buyButton->gameObject()->activeSelf(), !enough);
        if (!enough) {
            EXPECT_EQ(TopMessage(), Text("Msg_NotEnoughGold"));
            Answer();
        }
    }
    // The purchase is stored: a restart still owns it.
    Restart();
    EXPECT_TRUE(game::LabForWeapon::weaponList()[size_t(i)].isHave);
}

TEST_F(LabTest, EquippingAndUpgradingTheEquippedWeaponKeepsItEquipped) {
    SetGold(100000);
    Open();
    const int i = ListIndex("AR_A01");
    EXPECT_EQ(game::UserInfo::instance().equippedWeapon(), "AR_A01");
    weapons->ShowUpgradePopup(i);
    ASSERT_TRUE(weapons->upgradePopup->IsOpen());
    weapons->upgradePopup->upgradeButton->OnClick();  // the popup's own button
    // A weapon's price stands on the row of the grade being bought, so reaching grade 2 costs what
    // AR_A02 lists.
    EXPECT_EQ(StoredGold(), 100000 - WeaponRow("AR_A02").cost());
    // Each grade has its own code, so the equipped code has to move along with the upgraded entry.
    EXPECT_EQ(game::UserInfo::instance().equippedWeapon(), "AR_A02");
    EXPECT_EQ(weapons->itemRating->text(), engine::TextFormat::Format(Text("Grade"), 2));
    // A running waiting period blocks the next upgrade of that weapon only.
    EXPECT_EQ(weapons->TimerAt(i)->nowRemainingTime, 60);
    weapons->ShowUpgradePopup(i);
    EXPECT_FALSE(weapons->upgradePopup->IsOpen());
}

TEST_F(LabTest, MaxUpgradeSpendsGoldAndVornStoneByTheWaitingPeriods) {
    // Gold for exactly grades 2 to 4 of the Kestrel; 10 VornStone.
    const int64_t sum = WeaponRow("AR_A02").cost() + WeaponRow("AR_A03").cost() + WeaponRow("AR_A04").cost();
    struct Case {
        bool adFree;
        int64_t gold;
        int grade, stonesLeft;
    };
    // Without ad-free time 600 s buy grades 2-4 (330 s) and leave 4; with it 1200 s leave 870 s = 7.
    const Case cases[] = {{false, 1000000, 4, 4}, {true, sum, 4, 7}};
    // Ten stones are worth 600 s, or 1200 s with ad-free time. Grades 2 to 4 wait 330 s in all,
    // and a stone begun counts as spent: 330 / 60 = 5.5 takes 6 and leaves 4, while 330 / 120 =
    // 2.75 takes 3 and leaves 7. Time is the limit in the first case, Gold in the second.
    for (const Case& c : cases) {
        // The store outlives a restart, so the first case's grades and end time would reach the
        // second. The balances are written after the wipe and before the scene loads.
        SecurityPlayerPrefs::DeleteAll();
        SetGold(c.gold);
        SetStones(10);
        Restart();
        // Set after Restart, which resets UserInfo, and before the popup opens, because the popup
        // already shows the grade and the stones this time allows.
        if (c.adFree) game::UserInfo::instance().RemoveAdEndTime = game::DateTimeText::Now() + std::chrono::hours(1);
        const int i = ListIndex("AR_A01");
        weapons->ShowUpgradePopup(i);
        game::UpgradePopup& popup = *weapons->upgradePopup;
        ASSERT_TRUE(popup.canMaxUpgrade);
        EXPECT_EQ(popup.maxUpgradeResult->rating(), c.grade);
        // The button says what it takes before it is pressed.
        EXPECT_EQ(popup.maxUpgradePrice->text(), fmt::format("{} to grade {}", 10 - c.stonesLeft, c.grade));
        // This only brings up the question; the answer below carries out the purchase.
        popup.MaxUpgrade();
        Answer();
        // The index taken before the purchase still points at the same entry, now under its new
        // code.
        EXPECT_EQ(game::LabForWeapon::weaponList()[size_t(i)].code, "AR_A04");
        EXPECT_EQ(StoredStones(), c.stonesLeft) << c.adFree;
        EXPECT_EQ(StoredGold(), c.gold - sum);
        // The last grade's waiting period still runs, as after a single upgrade.
        EXPECT_EQ(weapons->TimerAt(i)->nowRemainingTime, 180);
    }
}

TEST_F(LabTest, MaxUpgradeWithoutVornStoneIsRefused) {
    SetGold(1000000);
    SetStones(0);
    Open();
    weapons->ShowUpgradePopup(ListIndex("AR_A01"));
    EXPECT_FALSE(weapons->upgradePopup->canMaxUpgrade);
    EXPECT_EQ(weapons->upgradePopup->maxUpgradePrice->text(), "");
    // The button still reacts without stones: it explains itself with a message and takes no Gold,
    // however much there is.
    weapons->upgradePopup->maxUpgradeButton->OnClick();
    EXPECT_EQ(TopMessage(), Text("Msg_NotEnough"));
    EXPECT_EQ(StoredGold(), 1000000);
}

// ---- player stats and skills ----

TEST_F(LabTest, StatMaxUpgradeSumsPricesAndLeavesTheLastWaitingPeriod) {
    SetGold(50000);
    SetStones(10);
    Open();
    ShowPage(stats);
    const auto* hp = game::DataTable::GetTable<game::DataTableUpgrade>()->GetRow<game::DataTableUpgrade::Row>(0);
    // Entry 0 belongs to grade 1, and so on, here and in ValueArray.
    const std::vector<int> cost = hp->CostArray();
    stats->Upgrade(game::DataTableUpgrade::HP);
    game::PlayerUpgradePopup& popup = *stats->upgradePopup;
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.statusArr->text(), "100 → 120");
    EXPECT_EQ(popup.maxUpgradeGrade, 4);  // 60 + 90 + 180 s of 600; grade 5 would need 300 more
    // The same sum as for weapons: 330 s at 60 s a stone rounds up to 6.
    EXPECT_EQ(popup.maxUpgradePrice->text(), "6 to grade 4");
    popup.MaxUpgrade();
    Answer();
    EXPECT_EQ(game::LabForUser::upgradeList()[0].Grade, 4);
    // The sum takes the entries of grades 2, 3 and 4, the grades that are reached.
    EXPECT_EQ(StoredGold(), 50000 - (cost[1] + cost[2] + cost[3]));
    EXPECT_EQ(StoredStones(), 4);
    // Grade 4 reads entry 3. The value must reach UserInfo as well as the list.
    EXPECT_EQ(game::UserInfo::instance().upgradeHP, hp->ValueArray()[3]);
    // Only the wait of the last grade remains; the stones have paid for the time.
    EXPECT_EQ(stats->timers[0].nowRemainingTime, 180);
    EXPECT_EQ(stats->nowLevels[0]->text(), "4");
    EXPECT_EQ(stats->costs[0]->text(), engine::TextFormat::Number(cost[4], "n0"));
    // Stored: a restart has the grade and the timer.
    Restart();
    EXPECT_EQ(game::LabForUser::upgradeList()[0].Grade, 4);
}

TEST_F(LabTest, SingleStatUpgradeChargesTheCurrentGradesPrice) {
    const auto* speed = game::DataTable::GetTable<game::DataTableUpgrade>()->GetRow<game::DataTableUpgrade::Row>(2);
    // Entry 0 is the price at grade 1, the grade the stat has before the upgrade. A weapon's
    // price, by contrast, comes from the row being bought.
    const int price = speed->CostArray()[0];
    // The refused attempt comes first, so the stat is still at grade 1 when the exact price is
    // tried.
    for (int64_t gold : {int64_t(price) - 1, int64_t(price)}) {
        SetGold(gold);
        Restart();
        ShowPage(stats);
        stats->Upgrade(game::DataTableUpgrade::Speed);
        stats->upgradePopup->Upgrade();
        const bool enough = gold == price;
        EXPECT_EQ(game::LabForUser::upgradeList()[2].Grade, enough ? 2 : 1) << gold;
        EXPECT_EQ(StoredGold(), enough ? 0 : gold);
        if (!enough) {
            EXPECT_EQ(TopMessage(), Text("Msg_NotEnoughGold"));
        }
        popups->PopLastPopup();
        Step(1.0 / 60, 2);
    }
}

TEST_F(LabTest, SkillStatsAtTheirGrades) {
    using S = game::SkillUpgradePopup;
    struct Case {
        const char* skill;
        int index, grade;
        const char* value;
    };
    // The index picks one stat of the skill, and the unit is part of the text. Not every stat
    // moves with each grade: the second Rocket value stays at 7m. The Kick's 463 at grade 20
    // equals 140 plus nineteen steps of 17, in line with the 140 → 157 that its popup shows at
    // grade 1.
    const Case cases[] = {{"Rocket", 0, 1, "300"}, {"Rocket", 1, 1, "7m"},     {"Rocket", 0, 2, "315"},
                          {"Rocket", 1, 2, "7m"},  {"Stimpack", 0, 2, "9.8%"}, {"Stimpack", 3, 2, "5.5%"},
                          {"Kick", 0, 20, "463"},  {"Kick", 1, 20, "1.12"}};
    for (const Case& c : cases) EXPECT_EQ(S::StatAt(c.skill, c.index, c.grade).value, c.value) << c.skill << c.grade;
}

TEST_F(LabTest, SkillUpgradeStoresTheGradeAndEquipChangesTheBattleSkill) {
    SetGold(1000000);
    Open();
    ShowPage(skills);
    skills->ShowKickUpgradePopup();
    ASSERT_TRUE(skills->upgradePopup->IsOpen());
    // The bracketed codes are colour markup inside the label's text, so they are part of the
    // comparison.
    EXPECT_EQ(skills->upgradePopup->statusArr[0]->text(), "[7DC8D0]140 [FF5B5B]→ 157");
    skills->upgradePopup->upgradeButton->OnClick();
    // Position stands for the skill: 0 is Rocket, 1 Stimpack and 2 Kick, in the list, the timers
    // and the buttons alike.
    EXPECT_EQ(game::LabForSkill::skillList()[2].Grade, 2);
    EXPECT_EQ(skills->timers[2].nowRemainingTime, 60);
    // Parses the stored text itself, since the list in memory could be right without having been
    // saved.
    EXPECT_EQ(game::LabListJson::ParseUpgradeList(SecurityPlayerPrefs::GetString(PrefsKey::SkillInfo))->at(2).Grade, 2);
    // Equipping disables the button of the chosen skill and leaves the others free to be pressed.
    skills->Equip(1);
    EXPECT_EQ(game::UserInfo::instance().equippedSkill(), "Stimpack");
    EXPECT_FALSE(skills->equipButtons[1]->isEnabled());
    EXPECT_TRUE(skills->equipButtons[0]->isEnabled());
}

// ---- waiting periods ----

TEST_F(LabTest, TimerSurvivesARestartAndFinishesWhileClosed) {
    SetGold(100000);
    Open();
    ShowPage(stats);
    UpgradeStat(game::DataTableUpgrade::Fist);  // grade 2: 60 s
    const std::string key(game::LabForUser::UpgradeRemainingTimeKeys[3]);
    // The store holds the moment the wait ends, not the seconds left. That is why time spent with
    // the game closed counts.
    EXPECT_EQ(*game::DateTimeText::ParseLocal(SecurityPlayerPrefs::GetString(key)),
              game::DateTimeText::Now() + std::chrono::seconds(60));

    // Moved before the restart, because the page works out the time left as it loads: 60 - 25 =
    // 35.
    AdvanceWallClock(25);
    Restart("LabPlayer");
    EXPECT_EQ(stats->timers[3].nowRemainingTime, 35);
    EXPECT_TRUE(stats->timers[3].IsShown());
    RunFor(3.0);  // the page counts down in game time
    EXPECT_EQ(stats->upgradeRemainingTimes[3]->text(), "00:00:33");
    // While the timer runs, asking for the next upgrade must not open the popup.
    stats->Upgrade(3);
    EXPECT_FALSE(stats->upgradePopup->IsOpen());

    AdvanceWallClock(120);  // the game was closed past the end
    Restart("LabPlayer");
    EXPECT_FALSE(stats->timers[3].IsRunning());
    EXPECT_FALSE(Stored(key));
    // The timer has stopped and its key is gone as soon as the scene is loaded; the badge is only
    // expected to be hidden after one more step.
    Step();
    EXPECT_FALSE(stats->timers[3].IsShown());
    stats->Upgrade(3);
    EXPECT_TRUE(stats->upgradePopup->IsOpen());
}

TEST_F(LabTest, TimerReductionStoresTheNewEndAndEndsTheWait) {
    SetGold(100000);
    Open();
    const int i = ListIndex("AR_A01");
    weapons->ShowUpgradePopup(i);
    weapons->upgradePopup->Upgrade();
    // The key uses the weapon's name, not its code, so it stays the same from grade to grade.
    const std::string key = PrefsKey::WeaponUpgradeTime("Kestrel");
    // Both sides must move: 60 - 20 leaves 40 on the timer, and the stored end becomes 40 s from
    // now. Otherwise a restart would bring the old wait back.
    weapons->ReduceRemainingTime(i, 20);
    EXPECT_EQ(weapons->TimerAt(i)->nowRemainingTime, 40);
    EXPECT_EQ(*game::DateTimeText::ParseLocal(SecurityPlayerPrefs::GetString(key)),
              game::DateTimeText::Now() + std::chrono::seconds(40));
    // Far more than the 40 s left. The wait ends and its key is removed, so no end time in the
    // past stays in the store.
    weapons->ReduceRemainingTime(i, 3600);
    EXPECT_FALSE(Stored(key));
    Step(1.0, 2);
    EXPECT_FALSE(weapons->TimerAt(i)->IsShown());
    weapons->ShowUpgradePopup(i);
    EXPECT_TRUE(weapons->upgradePopup->IsOpen());
}

TEST_F(LabTest, TimerTextThatDoesNotParseIsCleared) {
    for (const char* text : {"tomorrow", "2026-13-40 99:99:99", ""}) {
        SecurityPlayerPrefs::SetString(PrefsKey::UpgradeRemainingTime_Rocket, text);
        Restart("LabSkill");
        // An end time that cannot be read counts as no wait at all: nothing is left on the timer,
        // and the upgrade popup opens. The player is never locked out by a damaged entry.
        EXPECT_EQ(skills->timers[0].nowRemainingTime, 0) << text;
        EXPECT_FALSE(Stored(PrefsKey::UpgradeRemainingTime_Rocket) && *text) << text;
        skills->ShowRocketUpgradePopup();
        EXPECT_TRUE(skills->upgradePopup->IsOpen()) << text;
    }
}

// ---- stored lists and balances that cannot be trusted ----

TEST_F(LabTest, BrokenStoredListsAreRebuiltOrSkippedWithTheRestOfTheStoreIntact) {
    // This balance and the equipped weapon below are markers: they must come through unchanged
    // while the lists beside them are rebuilt.
    SetGold(777);
    SecurityPlayerPrefs::SetString(PrefsKey::EquipWeapon, "SMG_A01");
    struct Case {
        const char* weapons;
        const char* stats;
        const char* skills;
    };
    const Case cases[] = {
        // damaged JSON
        {R"([{"code":"AR_A03","isHave":tr)", R"([{"Name":"HP","Grade":)", R"({"Name")"},
        // too short: position addresses the stat and skill entries (a short weapon list is
        // one saved before new weapons came and stands as it is)
        {R"([{"code":"SMG_A01","isHave":true}])", R"([{"Name":"HP","Grade":5}])", R"([{"Name":"Rocket","Grade":3}])"},
    };
    for (const Case& c : cases) {
        SecurityPlayerPrefs::SetString(PrefsKey::WeaponInfo, c.weapons);
        SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, c.stats);
        SecurityPlayerPrefs::SetString(PrefsKey::SkillInfo, c.skills);
        Restart();
        ShowPage(stats);
        ShowPage(skills);
        // A rebuilt list is whole and starts at grade 1. Even the readable HP entry at grade 5 in
        // the short list is not carried over.
        ASSERT_EQ(game::LabForUser::upgradeList().size(), 4u) << c.stats;
        for (const auto& e : game::LabForUser::upgradeList()) EXPECT_EQ(e.Grade, 1);
        ASSERT_EQ(game::LabForSkill::skillList().size(), 3u);
        EXPECT_EQ(StoredGold(), 777);
        EXPECT_EQ(SecurityPlayerPrefs::GetString(PrefsKey::EquipWeapon), "SMG_A01");
    }
    // The damaged weapon list was rebuilt: every grade-1 weapon, the free one owned.
    SecurityPlayerPrefs::SetString(PrefsKey::WeaponInfo, cases[0].weapons);
    // The loop ended with the short weapon list in the store, which is why the damaged one was
    // written again before this restart.
    Restart();
    EXPECT_EQ(game::LabForWeapon::weaponList().size(), game::LabLists::DefaultWeaponList(Weapons()).size());
    EXPECT_TRUE(game::LabForWeapon::weaponList()[size_t(ListIndex("AR_A01"))].isHave);
}

TEST_F(LabTest, UnknownCodesGetNoCardAndAbsurdGradesStayInRange) {
    // The two literals join into one JSON text. It is kept in a variable because the store must
    // later hold exactly the same characters.
    const std::string stored = R"([{"code":"AR_A05","isHave":true},{"code":"NOPE_X99","isHave":true},)"
                               R"({"code":"SMG_A01","isHave":false}])";
    SecurityPlayerPrefs::SetString(PrefsKey::WeaponInfo, stored);
    // All four stats are present, since a shorter list would be replaced as a whole and the grades
    // would never be checked one by one.
    SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo,
                                   R"([{"Name":"HP","Grade":-7},{"Name":"MagnetItem","Grade":999},)"
                                   R"({"Name":"Speed","Grade":3},{"Name":"Fist","Grade":20}])");
    SecurityPlayerPrefs::SetString(PrefsKey::EquipWeapon, "NOPE_X99");
    Open();
    ShowPage(stats);
    // Three entries were stored, and the one with the unknown code gets no card.
    ASSERT_EQ(weapons->itemList.size(), 2u);
    EXPECT_NE(Card("Kestrel"), nullptr);
    EXPECT_NE(Card("Wasp"), nullptr);
    // The equipped weapon is unknown: the default weapon's card takes the mark.
    EXPECT_EQ(game::UserInfo::instance().equippedWeapon(), "AR_A05");
    EXPECT_EQ(SecurityPlayerPrefs::GetString(PrefsKey::WeaponInfo), stored);  // nothing rewritten
    // Grades are brought into the range 1 to 20: -7 becomes 1 and 999 becomes 20.
    const auto& grades = game::LabForUser::upgradeList();
    EXPECT_EQ(grades[0].Grade, 1);
    EXPECT_EQ(grades[1].Grade, 20);
    EXPECT_EQ(stats->costs[1]->text(), "MAX");
    EXPECT_FALSE(stats->upgradeButtons[1]->isEnabled());
    // At the top grade the popup shows a message in place of the price, and its button is
    // disabled.
    stats->Upgrade(3);
    EXPECT_EQ(stats->upgradePopup->upgradePrice->text(), Text("Msg_HighestGrade"));
    EXPECT_FALSE(stats->upgradePopup->upgradeButton->isEnabled());
}

TEST_F(LabTest, NegativeOrAbsurdStoredBalancesBuyNothing) {
    const int i = ListIndex("SMG_A01");
    struct Case {
        int64_t gold;
        int stones;
    };
    // A stored balance beyond the cap is read as 0, just like a negative one, whereas SetNowExp
    // lowers such an amount to the cap. An absurd stored value therefore cannot turn into a full
    // purse.
    for (const Case& c : {Case{-500, -3}, Case{game::UserInfo::GOLD_MAX * 4, -1}, Case{-1, 0}}) {
        SetGold(c.gold);
        SetStones(c.stones);
        Restart();
        EXPECT_EQ(balances->NowExp(), 0) << c.gold;
        EXPECT_EQ(balances->NowVornStone(), 0);
        // The first Answer accepts the question and the second dismisses the message about the
        // missing Gold, so the upgrade check starts without either.
        weapons->Buy(i);
        Answer();
        EXPECT_FALSE(game::LabForWeapon::weaponList()[size_t(i)].isHave);
        EXPECT_EQ(TopMessage(), Text("Msg_NotEnoughGold"));
        Answer();
        weapons->ShowUpgradePopup(ListIndex("AR_A01"));
        EXPECT_FALSE(weapons->upgradePopup->canMaxUpgrade);
        weapons->upgradePopup->Upgrade();
        EXPECT_EQ(TopMessage(), Text("Msg_NotEnoughGold"));
        Answer();
        weapons->upgradePopup->Close();
        // After the refused purchases the store must not hold a negative balance either.
        EXPECT_GE(StoredGold(), 0);
        EXPECT_GE(StoredStones(), 0);
    }
}

TEST_F(LabTest, NoBalanceGoesBelowZeroOrAboveItsCap) {
    Open();
    struct Case {
        int64_t set, shown;
    };
    // Values below zero become 0, values above the cap become the cap, and 42 passes unchanged.
    // The store is compared too, so the limit applies before saving and not just on display.
    for (auto [set, shown] :
         {Case{-10, 0}, Case{game::UserInfo::GOLD_MAX + 5, game::UserInfo::GOLD_MAX}, Case{42, 42}}) {
        balances->SetNowExp(set);
        EXPECT_EQ(balances->NowExp(), shown);
        EXPECT_EQ(StoredGold(), shown);
    }
    balances->SetNowVornStone(-4);
    EXPECT_EQ(StoredStones(), 0);
    // One below the cap, so that the added amount is certain to pass it.
    balances->SetNowExp(game::UserInfo::GOLD_MAX - 1);
    stats->GoldCheat();  // the developer shortcut adds 100,000,000 Gold at most up to the cap
    EXPECT_EQ(StoredGold(), game::UserInfo::GOLD_MAX);
    balances->SetNowLuckyBox(-2);
    EXPECT_EQ(balances->NowLuckyBox(), 0);
}

TEST_F(LabTest, DeveloperControlsOnlyWithTheFlag) {
    for (bool developer : {false, true}) {
        // The flag is static and is set before the restart, so that the scene loads with it.
        game::SaveLabData::developer = developer;
        Restart();
        EXPECT_EQ(engine::GameObject::Find("Dev_ResetWeapons") != nullptr, developer);
    }
    // Restored because the flag outlives this test and would bring the developer controls into
    // later ones.
    game::SaveLabData::developer = false;
}

TEST_F(LabTest, LabTextsExistInEveryLanguage) {
    // Looks up each key under every language index, because a text can be missing or empty in just
    // one language.
    const auto& table = engine::Localization::table();
    for (const char* key :
         {"Lab_Weapons", "Lab_Player", "Lab_Skills", "Lab_Grade", "Lab_Rpm", "Lab_Spread", "Lab_Mobility",
          "Msg_RestartGame", "Grade", "NextUpgradeCost", "Msg_MaxUpgrade", "Msg_BuyWeapon"})
        for (int lang = 0; lang < int(table.languages().size()); ++lang) {
            const std::string* text = table.Find(key, lang);
            EXPECT_TRUE(text && !text->empty()) << key << " " << lang;
        }
}

}  // namespace

namespace {

TEST_F(LabTest, TappingARunningTimerShortensItWithVornStone) {
    SetGold(100000);
    SetStones(5);
    Open();
    ShowPage(skills);
    skills->ShowRocketUpgradePopup();
    skills->upgradePopup->Upgrade();  // grade 2: 60 s
    Step();
    // The timer badge's button opens the time-reduction popup on this timer.
    auto* badge = skills->upgradeRemainingTimes[0]->gameObject()->GetComponentInParent<engine::UIButton>();
    ASSERT_NE(badge, nullptr);
    badge->onClick();
    auto* reduce = engine::FindObjectOfType<game::PopupReduceRemainingTime>(true);
    ASSERT_TRUE(reduce && reduce->gameObject()->activeSelf());
    // Takes one of the five stones. The stored end has to go with the wait, or a restart would
    // start the timer again.
    reduce->UseVornstone();  // one stone: one minute off, the whole wait
    EXPECT_EQ(StoredStones(), 4);
    EXPECT_FALSE(skills->timers[0].IsRunning());
    EXPECT_FALSE(Stored(PrefsKey::UpgradeRemainingTime_Rocket));
    CloseAll();
    // Lets the page run on after the popups have closed, so that it can take the badge away.
    RunFor(2.0);
    EXPECT_FALSE(skills->timers[0].IsShown());
}

TEST_F(LabTest, ReachingTheTopGradeStartsAWaitOfNothing) {
    SetGold(1000000);
    // Seeds HP one grade below the top. The other three entries are needed because a list that is
    // too short is rebuilt at grade 1.
    SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, R"([{"Name":"HP","Grade":19},{"Name":"MagnetItem","Grade":1},)"
                                                          R"({"Name":"Speed","Grade":1},{"Name":"Fist","Grade":1}])");
    Open();
    ShowPage(stats);
    UpgradeStat(game::DataTableUpgrade::HP);
    EXPECT_EQ(game::LabForUser::upgradeList()[0].Grade, 20);
    EXPECT_EQ(stats->costs[0]->text(), "MAX");
    RunFor(2.0);  // shown for one step, then gone
    EXPECT_FALSE(stats->timers[0].IsShown());
    EXPECT_FALSE(Stored(PrefsKey::UpgradeRemainingTime_HP));
}

TEST_F(LabTest, LabTextsFitTheirWidgetsInEveryLanguage) {
    SetGold(999999);
    SetStones(10);
    for (const char* language : {"English", "Korean", "Japanese", "Russian"}) {
        ASSERT_TRUE(engine::Localization::SetLanguage(language));
        // The restart follows the change of language, so the scene is loaded with that language
        // already chosen.
        Restart();
        // Every page, and each page's popup open.
        weapons->ShowUpgradePopup(0);
        std::vector<engine::UILabel*> labels;
        // Searches from the UI root and not from the page, so that the labels of the popup opened
        // beforehand are measured as well. Each popup is opened before its page is collected and
        // closed before the next one opens.
        auto collect = [&](engine::Behaviour* page) {
            ShowPage(page);
            engine::GameObject::Find("UI Root")->GetComponentsInChildren<engine::UILabel>(labels);
        };
        collect(weapons);
        weapons->upgradePopup->Close();
        stats->Upgrade(0);
        collect(stats);
        stats->upgradePopup->Close();
        skills->ShowStimPackUpgradePopup();
        collect(skills);
        for (engine::UILabel* l : labels) {
            // Only labels set to shrink their content are held to their widget's size; other
            // overflow modes and empty labels are skipped.
            if (l->overflowMethod != engine::UILabel::Overflow::ShrinkContent || l->text().empty()) continue;
            // Width and height may exceed the widget by one unit. The height per line must also
            // stay at 55 percent of the font size or more: a font of 20 on two lines needs at
            // least 22. The line count is raised to 1 to avoid dividing by zero.
            const glm::vec2 size = l->printedSize();
            const std::string where = std::string(language) + " \"" + l->text() + "\" in " + l->gameObject()->name;
            EXPECT_LE(size.x, float(l->width) + 1) << where;
            EXPECT_LE(size.y, float(l->height) + 1) << where;
            // Shrunk, but still readable.
            EXPECT_GE(size.y / float(std::max(1, l->lineCount())), 0.55f * float(l->fontSize)) << where;
        }
    }
    // The language is a static setting too, and later tests expect to start in English.
    engine::Localization::SetLanguage("English");
}

}  // namespace

namespace {

TEST_F(LabTest, ResumingTheAppTakesTheTimeAwayOffEveryTimer) {
    SetGold(100000);
    Open();
    const int i = ListIndex("AR_A01");
    weapons->ShowUpgradePopup(i);
    weapons->upgradePopup->Upgrade();  // 60 s
    Step();
    // No frame runs between pause and resume, so counting down in game time cannot notice the
    // absence. The resume has to take it from the wall clock: 60 - 45 = 15.
    weapons->OnApplicationPause(true);
    AdvanceWallClock(45);  // away, with no frames
    weapons->OnApplicationPause(false);
    EXPECT_EQ(weapons->TimerAt(i)->nowRemainingTime, 15);
}

}  // namespace
