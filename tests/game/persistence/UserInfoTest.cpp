/*
 * Covers the player's profile: equipment, balances, upgrade grades with the numbers derived from
 * them, and the ad-free period. Most tests write a stored value through the secure layer, have
 * UserInfo read it, and compare the result with worked-out numbers. Balances are read from the
 * store on each call, while grades take effect only when SettingUpgrade runs again. The instance
 * is shared by the process, so the fixture resets it before each test, and the clock that one test
 * fixes is released afterwards. Reloading the store stands in for a restart, since it drops what
 * was not flushed.
 */
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "tests/support/EngineTest.h"

using game::DateTimeText;
using game::PrefsKey;
using game::SecurityPlayerPrefs;
using game::UserInfo;

namespace {

// Upgrade-table value lists as the tests need them (HP integers, MagnetItem and Speed floats).
const std::vector<int> kHp = {100, 120, 150, 180, 210, 240, 270, 300, 330, 360,
                              390, 420, 450, 480, 510, 540, 570, 600, 630, 660};
// Twenty values, as in the other two lists. Grade g takes entry g - 1, so grade 5 gives 3.0 here.
const std::vector<float> kMagnet = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f,  5.5f,
                                    6.0f, 6.5f, 7.0f, 7.5f, 8.0f, 8.5f, 9.0f, 9.5f, 10.0f, 10.5f};
const std::vector<float> kSpeed = {1.0f, 1.02f, 1.04f, 1.06f, 1.08f, 1.1f, 1.12f, 1.14f, 1.16f, 1.18f,
                                   1.2f, 1.22f, 1.24f, 1.26f, 1.28f, 1.3f, 1.32f, 1.34f, 1.36f, 1.38f};

class UserInfoTest : public testing_support::EngineTest {
protected:
    // The base set-up runs first, so the new instance starts on the store prepared for this test.
    void SetUp() override {
        EngineTest::SetUp();
        UserInfo::ResetInstanceForTest();
    }
    void TearDown() override {
        DateTimeText::SetNowForTest(std::nullopt);
        EngineTest::TearDown();
    }
    // Fetched afresh on each call, so it is still right after a test resets the instance.
    UserInfo& user() { return UserInfo::instance(); }
    // Passes the lists above directly, which keeps the upgrade table out of these tests. It also
    // reads both stored grade lists again, so it must follow a change to them.
    void Setting() { user().SettingUpgrade(kHp, kMagnet, kSpeed); }
    // The order of the entries matters, because grades are read by position and not by name.
    static std::string Stats(int hp, int magnet, int speed, int fist) {
        return "[{\"Name\":\"HP\",\"Grade\":" + std::to_string(hp) +
               "},{\"Name\":\"MagnetItem\",\"Grade\":" + std::to_string(magnet) +
               "},{\"Name\":\"Speed\",\"Grade\":" + std::to_string(speed) +
               "},{\"Name\":\"Fist\",\"Grade\":" + std::to_string(fist) + "}]";
    }
    static std::string Skills(int r, int s, int k) {
        return "[{\"Name\":\"Rocket\",\"Grade\":" + std::to_string(r) +
               "},{\"Name\":\"Stimpack\",\"Grade\":" + std::to_string(s) +
               "},{\"Name\":\"Kick\",\"Grade\":" + std::to_string(k) + "}]";
    }
    // The store as a new process would read it from disk.
    static void ReloadFromDisk() { engine::PlayerPrefs::Reload(); }
};

TEST_F(UserInfoTest, FirstRunDefaults) {
    EXPECT_EQ(user().equippedWeapon(), "AR_A01");
    EXPECT_EQ(user().equippedSkill(), "Rocket");
    EXPECT_EQ(user().Gold(), 0);
    EXPECT_EQ(user().VornStone(), 0);
    EXPECT_EQ(user().LuckyBox(), 0);
    EXPECT_EQ(user().ingameTargetFrame, 60);
    EXPECT_TRUE(user().useAutoKick && user().useFlashshot && user().useScreenEffect);
    EXPECT_FALSE(user().CheckActiveRemoveAdTime());
    // The rate is 1 without an ad-free period and 2 while one runs.
    EXPECT_EQ(user().GetNowVornStoneMinute(), 1);
}

TEST_F(UserInfoTest, EquipWritesSecureKeys) {
    user().SetEquippedWeapon("SG_A01");
    user().SetEquippedSkill("Kick");
    EXPECT_EQ(user().equippedWeapon(), "SG_A01");
    EXPECT_EQ(SecurityPlayerPrefs::GetString(PrefsKey::EquipWeapon), "SG_A01");
    EXPECT_EQ(SecurityPlayerPrefs::GetString(PrefsKey::EquipSkill), "Kick");
}

TEST_F(UserInfoTest, BalancesAreCappedAndFlushed) {
    // Gold stops at 999999999999 and boxes at 6. The cases sit just above the limit, on it and
    // below it, and 5000000000 also needs more than 32 bits.
    const struct {
        int64_t gold;
        int64_t storedGold;
        int boxes;
        int storedBoxes;
    } cases[] = {
        {1000000000000LL, 999999999999LL, 9, 6},
        {999999999999LL, 999999999999LL, 6, 6},
        {5000000000LL, 5000000000LL, 3, 3},
        {-20, -20, -1, -1},  // negatives are the callers' business
    };
    for (const auto& c : cases) {
        user().SaveGoldToLocal(c.gold);
        user().SaveLuckyBoxToLocal(c.boxes);
        user().SaveVornStoneToLocal(1234);
        // Without the reload the reads could be served from memory and would not show that the
        // values reached the disk.
        ReloadFromDisk();
        EXPECT_EQ(user().Gold(), c.storedGold);
        EXPECT_EQ(user().LuckyBox(), c.storedBoxes);
        EXPECT_EQ(user().VornStone(), 1234);
    }
}

// Every flush that fails says so and returns false; the values wait for the next good one.
TEST_F(UserInfoTest, FailedFlushIsReportedEveryTime) {
    // Makes writes fail as if the disk were full, until the error is lifted below.
    engine::PlayerPrefs::FailForTest(engine::PlayerPrefs::Step::Write, ENOSPC);
    testing::internal::CaptureStderr();
    const bool gold = user().SaveGoldToLocal(500);
    const bool stones = user().SaveVornStoneToLocal(7);
    const bool boxes = user().SaveLuckyBoxToLocal(2);
    const std::string said = testing::internal::GetCapturedStderr();
    engine::PlayerPrefs::FailForTest(engine::PlayerPrefs::Step::Write, 0);
    EXPECT_FALSE(gold || stones || boxes);
    size_t reports = 0;
    // Counts the messages: three failed flushes must give three reports, so a failure may not be
    // reported just once and then kept quiet.
    for (size_t at = said.find("could not write"); at != std::string::npos; at = said.find("could not write", at + 1))
        ++reports;
    EXPECT_EQ(reports, 3u) << said;
    // Only the boxes are saved here, yet the gold and stones from the failed attempts go out with
    // this flush.
    EXPECT_TRUE(user().SaveLuckyBoxToLocal(3));
    ReloadFromDisk();
    EXPECT_EQ(user().Gold(), 500);
    EXPECT_EQ(user().VornStone(), 7);
}

TEST_F(UserInfoTest, CurrenciesAreReadFromTheStoreEveryTime) {
    user().SetGold(500);
    // Gold is stored under PrefsKey::EXP. Writing there behind the instance's back shows that it
    // keeps no copy of its own.
    SecurityPlayerPrefs::SetLong(PrefsKey::EXP, 777);
    EXPECT_EQ(user().Gold(), 777);
}

TEST_F(UserInfoTest, SettingUpgradeAtGrades) {
    // With n = grade - 1, the numbers follow fist damage 100 + 10n, fist range 2 + 2n/19, rocket
    // damage 300 + 15n and kick damage 140 + 17n. The kick cooldown is 1.5 - 0.02n. Grade 11 thus
    // gives 200, 2 + 20/19, 450, 310 and 1.3.
    const struct {
        int g;
        int fistDamage;
        float fistMobility, fistRange;
        int rocketDamage;
        float rocketMobility, rocketRange;
        float stimDamage, stimPlus, stimMinus;
        int kickDamage;
        float kickCool;
    } cases[] = {
        {1, 100, 1.2f, 2.0f, 300, 1.15f, 7.0f, 1.1f, 1.05f, 0.95f, 140, 1.5f},
        {11, 200, 1.3f, 2.0f + 20.0f / 19.0f, 450, 1.25f, 12.0f, 1.08f, 1.10f, 0.90f, 310, 1.3f},
        {20, 290, 1.39f, 4.0f, 585, 1.34f, 16.0f, 1.062f, 1.145f, 0.855f, 463, 1.12f},
    };
    for (const auto& c : cases) {
        SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, Stats(c.g, c.g, c.g, c.g));
        SecurityPlayerPrefs::SetString(PrefsKey::SkillInfo, Skills(c.g, c.g, c.g));
        // Needed in each round, since writing the lists does not by itself change the derived
        // values.
        Setting();
        const UserInfo& u = user();
        SCOPED_TRACE(c.g);
        EXPECT_EQ(u.upgradeHP, kHp[c.g - 1]);
        EXPECT_EQ(u.upgradeMagnetItem, kMagnet[c.g - 1]);
        EXPECT_EQ(u.upgradeSpeed, kSpeed[c.g - 1]);
        EXPECT_EQ(u.upgradeFist, c.g);
        EXPECT_EQ(u.Hp_Grade, c.g);
        EXPECT_EQ(u.Speed_Grade, float(c.g));
        EXPECT_EQ(u.fistDamage(), c.fistDamage);
        EXPECT_FLOAT_EQ(u.fistMobility(), c.fistMobility);
        EXPECT_FLOAT_EQ(u.fistRange(), c.fistRange);
        EXPECT_EQ(u.rocketDamage(), c.rocketDamage);
        EXPECT_FLOAT_EQ(u.rocketMobility(), c.rocketMobility);
        // Exact comparison is right here, because the range grows in whole steps.
        EXPECT_EQ(u.rocketRange(), c.rocketRange);
        EXPECT_FLOAT_EQ(u.stimpackDamageRate(), c.stimDamage);
        EXPECT_FLOAT_EQ(u.stimpackRatePlus(), c.stimPlus);
        EXPECT_FLOAT_EQ(u.stimpackRateMinus(), c.stimMinus);
        EXPECT_EQ(u.kickDamage(), c.kickDamage);
        EXPECT_FLOAT_EQ(u.kickCoolTime(), c.kickCool);
    }
}

TEST_F(UserInfoTest, RocketRangeGrowsEverySecondGrade) {
    // The range is 7 + (grade - 1) / 2 in whole-number division: grades 1 and 2 give 7, grades 3
    // and 4 give 8. Damage still grows by 15 at each grade.
    const int ranges[] = {7, 7, 8, 8};
    const int damages[] = {300, 315, 330, 345};
    for (int r = 1; r <= 4; ++r) {
        SecurityPlayerPrefs::SetString(PrefsKey::SkillInfo, Skills(r, 1, 1));
        Setting();
        EXPECT_EQ(user().rocketRange(), float(ranges[r - 1])) << r;
        EXPECT_EQ(user().rocketDamage(), damages[r - 1]) << r;
    }
}

TEST_F(UserInfoTest, StatGradesAreReadByPosition) {
    // Four different grades, so a mix-up of positions would show: HP 3 gives 150, MagnetItem 5
    // gives 3.0, Speed 2 gives 1.02 and Fist 7 gives 100 + 6 * 10 = 160.
    SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, Stats(3, 5, 2, 7));
    Setting();
    EXPECT_EQ(user().upgradeHP, 150);
    EXPECT_EQ(user().upgradeMagnetItem, 3.0f);
    EXPECT_EQ(user().upgradeSpeed, 1.02f);
    EXPECT_EQ(user().upgradeFist, 7);
    EXPECT_EQ(user().fistDamage(), 160);
}

// Empty lists give grade 1 silently; lists that do not parse (or cannot be addressed by
// position) are deleted first.
TEST_F(UserInfoTest, BrokenListsResetToGradeOne) {
    // Empty text means that the entry is removed, not that an empty text is stored. The short
    // lists are valid JSON but lack the later positions, so even their grade 3 is not used.
    const struct {
        const char* what;
        std::string stats, skills;
        bool deleted;
    } cases[] = {
        {"absent", "", "", false},
        {"not JSON", "{broken", "[{\"Name\":", true},
        {"wrong shape", "{\"Name\":\"HP\",\"Grade\":3}", "[1,2,3]", true},
        {"too short", "[{\"Name\":\"HP\",\"Grade\":3}]", "[{\"Name\":\"Rocket\",\"Grade\":3}]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Start from a profile with higher stats, so the reset is visible.
        SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, Stats(5, 5, 5, 5));
        SecurityPlayerPrefs::SetString(PrefsKey::SkillInfo, Skills(5, 5, 5));
        Setting();
        if (c.stats.empty()) {
            SecurityPlayerPrefs::DeleteKey(PrefsKey::UpgradeInfo);
            SecurityPlayerPrefs::DeleteKey(PrefsKey::SkillInfo);
        } else {
            SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, c.stats);
            SecurityPlayerPrefs::SetString(PrefsKey::SkillInfo, c.skills);
        }
        // The second call has to overwrite the grade 5 values, not leave them standing when a list
        // is missing or broken.
        Setting();
        EXPECT_EQ(user().upgradeHP, 100);
        EXPECT_EQ(user().upgradeMagnetItem, 1.0f);
        EXPECT_EQ(user().upgradeSpeed, 1.0f);
        EXPECT_EQ(user().upgradeFist, 1);
        EXPECT_EQ(user().Hp_Grade, 1);
        EXPECT_EQ(user().fistDamage(), 100);
        EXPECT_EQ(user().rocketDamage(), 300);
        EXPECT_EQ(user().kickDamage(), 140);
        EXPECT_FLOAT_EQ(user().kickCoolTime(), 1.5f);
        // In the absent case the test removed the entries itself, so there is nothing to check.
        if (c.deleted) {
            EXPECT_FALSE(engine::PlayerPrefs::HasKey(SecurityPlayerPrefs::StoredName(PrefsKey::UpgradeInfo)));
            EXPECT_FALSE(engine::PlayerPrefs::HasKey(SecurityPlayerPrefs::StoredName(PrefsKey::SkillInfo)));
        }
    }
}

TEST_F(UserInfoTest, GradeOutsideTheValueListTakesTheNearestEnd) {
    // Of the twenty grades, 25 is past the end and takes the last value, while 0 and -3 take the
    // first.
    SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, Stats(25, 0, -3, 20));
    Setting();
    EXPECT_EQ(user().upgradeHP, kHp.back());
    EXPECT_EQ(user().upgradeMagnetItem, kMagnet.front());
    EXPECT_EQ(user().upgradeSpeed, kSpeed.front());
}

// Grades anywhere in the stored field's range (an edited save) must not overflow: list values
// take the nearest end and the derived whole numbers stop at the ends of their range.
TEST_F(UserInfoTest, ExtremeStoredGradesDoNotOverflow) {
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Fist damage would be 100 + 10 * (hi - 1), far beyond an int, so it stops at hi. The extremes
    // alternate so that neighbouring stats are pushed in opposite directions.
    SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, Stats(lo, hi, lo, hi));
    SecurityPlayerPrefs::SetString(PrefsKey::SkillInfo, Skills(hi, lo, hi));
    Setting();
    EXPECT_EQ(user().upgradeHP, kHp.front());
    EXPECT_EQ(user().upgradeMagnetItem, kMagnet.back());
    EXPECT_EQ(user().upgradeSpeed, kSpeed.front());
    EXPECT_EQ(user().fistDamage(), hi);
    EXPECT_EQ(user().rocketDamage(), hi);
    // NOLINTNEXTLINE(bugprone-integer-division): as the game steps it
    EXPECT_EQ(user().rocketRange(), float(7 + (int64_t(hi) - 1) / 2));
    EXPECT_EQ(user().kickDamage(), hi);

    // The same with the ends swapped. Here even grade - 1 does not fit an int, so the step from
    // the lowest grade has to be taken in a wider type.
    SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, Stats(hi, lo, hi, lo));
    SecurityPlayerPrefs::SetString(PrefsKey::SkillInfo, Skills(lo, hi, lo));
    Setting();
    EXPECT_EQ(user().upgradeHP, kHp.back());
    EXPECT_EQ(user().upgradeMagnetItem, kMagnet.front());
    EXPECT_EQ(user().fistDamage(), lo);
    EXPECT_EQ(user().rocketDamage(), lo);
    // NOLINTNEXTLINE(bugprone-integer-division): as the game steps it
    EXPECT_EQ(user().rocketRange(), float(7 + (int64_t(lo) - 1) / 2));
    EXPECT_EQ(user().kickDamage(), lo);
}

TEST_F(UserInfoTest, AdFreePeriodExtendsAndExpires) {
    using namespace std::chrono;
    // A fixed start keeps the test independent of the real clock. The period first runs from 12:00
    // to 13:00.
    const game::DateTime t0 = *DateTimeText::ParseLocal("2026-06-01 12:00:00");
    DateTimeText::SetNowForTest(t0);
    user().SetRemoveAdTime(60);
    DateTimeText::SetNowForTest(t0 + minutes(30));
    EXPECT_TRUE(user().CheckActiveRemoveAdTime());
    user().SetRemoveAdTime(60);  // a second purchase within the hour
    // The second hour is added to the end of the running period, 13:00, and not to the current
    // 12:30, so the period ends at 14:00.
    EXPECT_EQ(user().RemoveAdEndTime, t0 + hours(2));
    EXPECT_EQ(user().GetNowVornStoneMinute(), 2);

    // The stored text brings the period back in a new process.
    UserInfo::ResetInstanceForTest();
    // The new instance knows the end only from the store, so this proves that SetRemoveAdTime
    // wrote it.
    user().LoadRemoveAdTime();
    EXPECT_EQ(user().RemoveAdEndTime, t0 + hours(2));

    DateTimeText::SetNowForTest(t0 + hours(2));  // "strictly later" than now no longer holds
    EXPECT_EQ(user().GetNowVornStoneMinute(), 1);
    user().SetRemoveAdTime(10);  // after expiry a purchase starts from now
    // The old end has passed, so the ten minutes count from now: 14:00 becomes 14:10.
    EXPECT_EQ(user().RemoveAdEndTime, t0 + hours(2) + minutes(10));
}

TEST_F(UserInfoTest, UnparseableAdFreeTextLeavesThePeriod) {
    const game::DateTime end = *DateTimeText::ParseLocal("2030-01-02 03:04:05");
    // Set directly and not stored, so the loads below find only the bad text and must leave this
    // value alone.
    user().RemoveAdEndTime = end;
    for (const char* text : {"", "tomorrow", "2030-13-01 00:00:00"}) {
        SecurityPlayerPrefs::SetString(PrefsKey::RemoveAdEndTime, text);
        user().LoadRemoveAdTime();
        EXPECT_EQ(user().RemoveAdEndTime, end) << text;
    }
}

}  // namespace
