#include <chrono>
#include <string>

#include "game/lab/LabUpgradeTimer.h"
#include "game/lab/PlayerUpgradePopup.h"
#include "game/persistence/LabLists.h"
#include "tests/game/lab/LabSceneFixture.h"

using game::DateTimeText;
using game::PrefsKey;
using game::SecurityPlayerPrefs;

namespace {

class LabUpgradeTimerTest : public lab_test::LabSceneTest {
protected:
    // The end time as a timer stores it, `seconds` from now.
    static std::string EndIn(int64_t seconds) {
        return DateTimeText::ToLocalText(DateTimeText::Now() + std::chrono::seconds(seconds));
    }
    static bool Stored(std::string_view key) { return !SecurityPlayerPrefs::GetString(key).empty(); }
    static void SetStatGrade(int stat, int grade) {
        auto list = game::LabLists::LoadUpgradeList();
        list[size_t(stat)].Grade = grade;
        game::LabLists::SaveUpgradeList(list);
    }
};

// A stored end is read as at most the waiting period of the grade the item has: a clock that was
// once set ahead (the end stored then lies far in the future) waits no longer than the period. A
// grade that has no period clears the timer; the stored text stays as it was until the timer
// next changes.
TEST_F(LabUpgradeTimerTest, StoredEndIsHeldToThePeriodOfTheStoredGrade) {
    const std::string key(game::LabForUser::UpgradeRemainingTimeKeys[0]);
    struct Case {
        int grade;
        int64_t storedIn;  // seconds from now
        int left;          // 0: cleared
    } cases[] = {
        {2, 365 * 86400, 60},             // a year for a 60 s wait
        {19, 0x7fffffffLL + 100, 18290},  // past the largest int
        {5, 100, 100},                    // within the period: as stored
        {5, 300, 300},                    // the whole period
        {5, 301, 300},
        {1, 100, 0},   // grade 1 is never reached by an upgrade
        {20, 100, 0},  // the top grade waits for nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grade) + ", stored " + std::to_string(c.storedIn) + " s on");
        SetStatGrade(0, c.grade);
        const std::string text = EndIn(c.storedIn);
        SecurityPlayerPrefs::SetString(key, text);
        Restart("LabPlayer");
        EXPECT_EQ(stats->timers[0].nowRemainingTime, c.left);
        EXPECT_EQ(stats->timers[0].IsShown(), c.left > 0);
        if (c.left > 0)
            EXPECT_EQ(SecurityPlayerPrefs::GetString(key), text);  // read, not written back
        else
            EXPECT_FALSE(Stored(key));
    }
}

// Weapons take the grade of the code stored for the card, skills their stored grade.
TEST_F(LabUpgradeTimerTest, WeaponsAndSkillsAreHeldToTheirOwnGrades) {
    auto weaponList = game::LabLists::LoadWeaponList();
    ASSERT_EQ(weaponList[0].code, "AR_A01");
    weaponList[0].code = "AR_A03";  // Kestrel grade 3: 90 s
    game::LabLists::SaveWeaponList(weaponList);
    auto skillList = game::LabLists::LoadSkillList();
    skillList[0].Grade = 4;  // the rocket: 180 s
    game::LabLists::SaveSkillList(skillList);
    SecurityPlayerPrefs::SetString(PrefsKey::WeaponUpgradeTime("Kestrel"), EndIn(86400));
    SecurityPlayerPrefs::SetString(PrefsKey::UpgradeRemainingTime_Rocket, EndIn(86400));
    SecurityPlayerPrefs::SetString(PrefsKey::UpgradeRemainingTime_Stimpack, EndIn(86400));  // grade 1
    Restart();
    EXPECT_EQ(weapons->TimerAt(0)->nowRemainingTime, 90);
    Restart("LabSkill");
    EXPECT_EQ(skills->timers[0].nowRemainingTime, 180);
    EXPECT_FALSE(skills->timers[1].IsRunning());
    EXPECT_FALSE(Stored(PrefsKey::UpgradeRemainingTime_Stimpack));
}

// The shortened wait is the one the page counts to: the app put down past it finds the wait
// over on resuming, though the stored end still lies ahead; a reduction stores the end anew.
TEST_F(LabUpgradeTimerTest, AShortenedWaitEndsOnResumingAndIsStoredOnTheNextChange) {
    const std::string key(game::LabForUser::UpgradeRemainingTimeKeys[0]);
    SetStatGrade(0, 2);
    SecurityPlayerPrefs::SetString(key, EndIn(365 * 86400));
    Restart("LabPlayer");
    ASSERT_EQ(stats->timers[0].nowRemainingTime, 60);
    stats->OnApplicationPause(true);
    AdvanceWallClock(30);
    stats->OnApplicationPause(false);
    EXPECT_EQ(stats->timers[0].nowRemainingTime, 30);
    stats->ReduceRemainingTime(0, 10);
    EXPECT_EQ(SecurityPlayerPrefs::GetString(key), EndIn(20));
    stats->OnApplicationPause(true);
    AdvanceWallClock(25);
    stats->OnApplicationPause(false);
    EXPECT_FALSE(stats->timers[0].IsRunning());
    EXPECT_FALSE(Stored(key));

    // The same once more without a reduction: the year-long end is forgotten when the wait runs out.
    SecurityPlayerPrefs::SetString(key, EndIn(365 * 86400));
    Restart("LabPlayer");
    stats->OnApplicationPause(true);
    AdvanceWallClock(61);
    stats->OnApplicationPause(false);
    EXPECT_FALSE(stats->timers[0].IsRunning());
    EXPECT_FALSE(Stored(key));
    stats->Upgrade(0);
    EXPECT_TRUE(stats->upgradePopup->IsOpen());
}

// At the very end of year 9999 an end past what the text holds is stored as its last second, so
// the wait is cut short, not lost, by a restart.
TEST_F(LabUpgradeTimerTest, AnEndPastYear9999IsKeptAtItsLastSecond) {
    DateTimeText::SetNowForTest(DateTimeText::LatestLocal() - std::chrono::seconds(120));
    game::LabUpgradeTimer timer;
    timer.key = std::string(game::LabForUser::UpgradeRemainingTimeKeys[0]);
    const std::string last = DateTimeText::ToLocalText(DateTimeText::LatestLocal());
    ASSERT_EQ(last.substr(0, 4), "9999");
    timer.Begin(18290);
    EXPECT_EQ(SecurityPlayerPrefs::GetString(timer.key), last);
    timer.Reduce(60);  // every change stores it so
    EXPECT_EQ(SecurityPlayerPrefs::GetString(timer.key), last);
    EXPECT_EQ(timer.nowRemainingTime, 18230);

    game::LabUpgradeTimer restarted;
    restarted.key = timer.key;
    restarted.Load(19);
    EXPECT_EQ(restarted.nowRemainingTime, 120);
    EXPECT_TRUE(Stored(timer.key));
}

}  // namespace
