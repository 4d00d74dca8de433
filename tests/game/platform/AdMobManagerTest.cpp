/*
 * Takes an interstitial ad from request to display against the engine's InterstitialService and
 * counts how often one was shown. The tests go through BattleThenMenu, which drops the old ad,
 * requests a new one, lets engine time pass and then asks to show it. Manager and service are
 * singletons that outlive a test, so SetUp starts from a reset service, a fresh profile and a
 * clock fixed at noon, and TearDown undoes the ad and the clock.
 */
#include "engine/services/InterstitialService.h"
#include "game/persistence/DateTimeText.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/AdMobManager.h"
#include "tests/support/EngineTest.h"

using game::AdMobManager;

namespace {

class AdMobManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        service().Reset();
        game::UserInfo::ResetInstanceForTest();
        game::DateTimeText::SetNowForTest(*game::DateTimeText::ParseLocal("2026-03-10 12:00:00"));
    }
    void TearDown() override {
        AdMobManager::instance().DestroyInterstitial();
        service().Reset();
        game::DateTimeText::SetNowForTest(std::nullopt);
        EngineTest::TearDown();
    }
    static engine::InterstitialService& service() { return engine::InterstitialService::instance(); }
    // A battle loads, some time passes, the player comes back to the menu.
    void BattleThenMenu() {
        AdMobManager::instance().DestroyInterstitial();
        AdMobManager::instance().RequestInterstitial();
        RunFor(2.0);
        AdMobManager::instance().ShowInterstitial();
    }
};

TEST_F(AdMobManagerTest, LoadedAtBattleLoadShownOnReturnToTheMenu) {
    AdMobManager::instance().ShowInterstitial();  // nothing loaded yet: nothing shown
    EXPECT_EQ(service().shownCount(), 0);
    BattleThenMenu();
    EXPECT_EQ(service().shownCount(), 1);
    EXPECT_EQ(service().adUnitId(), AdMobManager::adUnitId);
    RunFor(6.0);
    AdMobManager::instance().ShowInterstitial();  // shown once; the next battle loads another
    EXPECT_EQ(service().shownCount(), 1);
}

TEST_F(AdMobManagerTest, NoneDuringTheAdFreePeriod) {
    // The clock stands at 12:00:00, so a value of 30 covers this first round. 12:31:00 below lies
    // past it, and the second round shows an ad with no further change to the profile.
    game::UserInfo::instance().SetRemoveAdTime(30);
    BattleThenMenu();
    EXPECT_FALSE(service().exists());
    EXPECT_EQ(service().shownCount(), 0);

    game::DateTimeText::SetNowForTest(*game::DateTimeText::ParseLocal("2026-03-10 12:31:00"));
    BattleThenMenu();
    EXPECT_EQ(service().shownCount(), 1);
}

}  // namespace
