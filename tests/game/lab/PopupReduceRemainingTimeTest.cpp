/*
 * Drives the popup that shortens an upgrade's wait, for VornStone or for a video. Each test opens
 * it through Setup with a number of seconds and a callback; the popup counts down by itself and
 * reports a reduction to the callback as type and seconds. The tests compare three things after a
 * press: the pairs reported, the popup's own remaining time and the stones in UserInfo. The popup
 * takes its first countdown step on opening, so expected times are one second below the number
 * passed in.
 */
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/TextFormat.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "tests/game/platform/PopupScreenTest.h"

using game::PopupReduceRemainingTime;
using Result = engine::RewardedVideoService::ShowResult;

namespace {

class PopupReduceRemainingTimeTest : public testing_support::PopupScreenTest {
protected:
    // The popup is built by hand with its label wired, and left inactive so that Setup has to be
    // what shows it.
    void SetUp() override {
        PopupScreenTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Popup ReduceRemainingTime", rootObject->transform());
        label = engine::GameObject::Create("Time", go->transform())->AddComponent<engine::UILabel>();
        popup = go->AddComponent<PopupReduceRemainingTime>();
        popup->labelRemainingTime = label;
        go->SetActive(false);
        RunFor(2.0);  // game time well past the first countdown step
    }
    // Opens the popup on a timer of `seconds`, recording what the lab is told.
    void Open(int seconds) {
        // The type 3 is arbitrary to the popup; it must come back unchanged as the first half of
        // each pair.
        popup->Setup(seconds, 3, [this](int type, int taken) { reductions.emplace_back(type, taken); });
    }
    bool shown() const { return popup->gameObject()->activeSelf(); }
    static void SetStones(int n) { game::UserInfo::instance().SaveVornStoneToLocal(n); }
    static int Stones() { return game::UserInfo::instance().VornStone(); }

    PopupReduceRemainingTime* popup = nullptr;
    engine::UILabel* label = nullptr;
    std::vector<std::pair<int, int>> reductions;
};

// Samples from both ends of the table and two neighbouring pairs within it. Grade 20 has no wait
// and gives 0.
TEST_F(PopupReduceRemainingTimeTest, WaitingPeriodTable) {
    const std::pair<int, int> cases[] = {{2, 60}, {3, 90}, {10, 2700}, {11, 3750}, {18, 10800}, {19, 18290}, {20, 0}};
    for (auto [grade, seconds] : cases)
        EXPECT_EQ(PopupReduceRemainingTime::GetUpgradeDelaytime(grade), seconds) << grade;
}

// 3661 s is one hour, one minute and one second. The label shows the value before the opening step
// is taken, so it reads 01:01:01 at first and 01:01:00 a second later.
TEST_F(PopupReduceRemainingTimeTest, CountsDownAndClosesAtTheEnd) {
    Open(3661);
    EXPECT_TRUE(shown());
    EXPECT_EQ(label->text(), "01:01:01");
    RunFor(1.0);
    EXPECT_EQ(label->text(), "01:01:00");
    Open(2);
    RunFor(3.5);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(reductions.empty());  // the lab's own timer runs on its own
}

// One VornStone buys 60 s, or 120 s during an ad-free period: the 60-stone button then takes off
// 7200 s, shown as 120 minutes.
TEST_F(PopupReduceRemainingTimeTest, VornStoneTakesMinutesOffAtTheExchangeRate) {
    struct Case {
        int price;  // the button: 1, 10 or 60 VornStone
        bool adFree;
        int seconds, minutesShown;
    };
    const Case cases[] = {
        {1, false, 60, 1}, {10, false, 600, 10}, {60, false, 3600, 60}, {1, true, 120, 2}, {60, true, 7200, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // A fresh user for each case keeps an ad-free period set by one case from doubling the
        // next.
        game::UserInfo::ResetInstanceForTest();
        if (c.adFree) game::UserInfo::instance().SetRemoveAdTime(60);
        reductions.clear();
        SetStones(100);
        Open(20000);
        c.price == 1 ? popup->UseVornstone() : c.price == 10 ? popup->UseVornstoneA() : popup->UseVornstoneB();
        ASSERT_EQ(reductions.size(), 1u);
        EXPECT_EQ(reductions[0], std::make_pair(3, c.seconds));
        // For the 10-stone button this is 20000 - 1 - 600 = 19399. The popup lowers its own time
        // as well as telling the lab, so the two must agree.
        EXPECT_EQ(popup->remainingTime, 20000 - 1 - c.seconds);  // one countdown step on opening
        EXPECT_EQ(Stones(), 100 - c.price);
        EXPECT_EQ(TopMessage(), engine::TextFormat::Format(Text("PopupMSG10"), c.minutesShown));
        EXPECT_TRUE(shown());
        // The message has to go before the next case, or TopMessage could read the old one.
        CloseAll();
    }
}

// The button costs 10 and there are 5. Accepting the offer brings 120 stones, 125 in all, but does
// not carry out the reduction that was refused: the player has to press again.
TEST_F(PopupReduceRemainingTimeTest, TooFewStonesOffersAVideoInstead) {
    SetStones(5);
    Open(20000);
    popup->UseVornstoneA();
    EXPECT_TRUE(reductions.empty());
    EXPECT_EQ(Stones(), 5);
    EXPECT_EQ(TopMessage(), Text("PopupMSG04"));
    Answer();  // OK: the VornStone video, after its own confirm
    EXPECT_EQ(TopMessage(), engine::TextFormat::Format(Text("PopupMSG13"), 0));
    Answer();
    WatchVideo();
    EXPECT_EQ(Stones(), 125);
    EXPECT_TRUE(reductions.empty());

    // Buying past the end of the timer closes it; the excess is not returned.
    CloseAll();
    Open(30);
    popup->UseVornstone();
    EXPECT_EQ(Stones(), 124);
    EXPECT_FALSE(shown());
}

// The video is worth 3600 s, and what the timer could not use is paid back at one stone a whole
// minute. With 1800 s set, 1799 are left after opening, so 1801 s are over and 30 stones return.
// With 3570 s only about half a minute is over, which is less than a minute and returns nothing.
TEST_F(PopupReduceRemainingTimeTest, VideoTakesAnHourOffAndReturnsWholeMinutesLeftOver) {
    struct Case {
        int remaining;
        bool stillShown;
        int returned;
    };
    const Case cases[] = {{5000, true, 0}, {3605, true, 0}, {1800, false, 30}, {30, false, 59}, {3570, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        reductions.clear();
        SetStones(10);
        Open(c.remaining);
        popup->ViewAd();
        // The flag is set from the press until the video's result arrives, whichever way that
        // turns out.
        EXPECT_TRUE(popup->onViewAd);
        WatchVideo();
        ASSERT_EQ(reductions.size(), 1u);
        EXPECT_EQ(reductions[0], std::make_pair(3, 3600));
        EXPECT_FALSE(popup->onViewAd);
        EXPECT_EQ(shown(), c.stillShown);
        EXPECT_EQ(Stones(), 10 + c.returned);
        EXPECT_EQ(TopMessage(), c.returned ? engine::TextFormat::Format(Text("PopupMSG09"), c.returned) : "");
        CloseAll();
        // The longer timers leave the popup open, so it is closed here to start the next case from
        // the same state.
        popup->Close();
    }
}

TEST_F(PopupReduceRemainingTimeTest, SkippedOrFailedVideoTakesNothingOffAndClearsTheFlag) {
    for (Result r : {Result::Skipped, Result::Failed}) {
        reductions.clear();
        video().forcedResult = r;
        Open(5000);
        popup->ViewAd();
        Step();
        // A skip happens while the video is on screen, so a frame is run first and the ad screen
        // is then closed by hand.
        if (r == Result::Skipped) engine::AdScreen::current()->Close();
        WatchVideo();
        EXPECT_TRUE(reductions.empty());
        // A few seconds may count down meanwhile, hence a lower bound; a reduction by mistake
        // would leave about 1400.
        EXPECT_GE(popup->remainingTime, 4990);
        EXPECT_FALSE(popup->onViewAd);
        CloseAll();
    }
    // Offline: the failure callback clears the flag at once.
    engine::Application::SetInternetReachable(false);
    popup->ViewAd();
    EXPECT_FALSE(popup->onViewAd);
    // Reachability is set through a static call and outlasts this test, so it is put back.
    engine::Application::SetInternetReachable(true);
}

TEST_F(PopupReduceRemainingTimeTest, PauseAndResumeSubtractTheTimeAway) {
    Open(5000);
    engine::Application::Pause();
    clock.Advance(600.7);  // the game is in the background: no frames
    Step();
    engine::Application::Resume();
    // The time away counts in whole seconds: 600.7 takes off 600. That leaves 4399 s, or 01:13:19,
    // and the label has to show it as soon as the game resumes.
    EXPECT_EQ(popup->remainingTime, 5000 - 1 - 600);  // one countdown step on opening
    EXPECT_EQ(label->text(), "01:13:19");
}

// An open popup uses up the back key, so the first press never reaches the screen's action. Once
// closed it must let go of the key, or the second press would be lost too.
TEST_F(PopupReduceRemainingTimeTest, BackKeyClosesThePopupAndGivesTheScreenItsBackAction) {
    int screenBack = 0;
    popups->onBack = [&] { ++screenBack; };
    Open(5000);
    engine::UITouchDispatcher::PressBackKey();
    Step();
    EXPECT_FALSE(shown());
    EXPECT_EQ(screenBack, 0);
    engine::UITouchDispatcher::PressBackKey();
    Step();
    EXPECT_EQ(screenBack, 1);
}

}  // namespace
