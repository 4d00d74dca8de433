/*
 * Runs rewarded-video requests from start to finish against a fresh profile and a fixed local
 * clock. A request passes the connection and daily-limit checks, asks first for some kinds, plays
 * the video, and on a finished one pays, adds to the stored day record and calls back. Assertions
 * read each stage from outside: the top popup's text, whether a video is showing, the saved record
 * and two callback counters. The popup stack, preferences and video service are shared state, so
 * leftover boxes are closed before a later message is checked.
 */
#include "engine/core/Application.h"
#include "engine/ui/TextFormat.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "tests/game/platform/PopupScreenTest.h"

using game::PrefsKey;
using game::SecurityPlayerPrefs;
using game::VideoAd;
using Result = engine::RewardedVideoService::ShowResult;

namespace {

class VideoAdTest : public testing_support::PopupScreenTest {
protected:
    // Reachability is application-wide state, so it is restored here even when an offline test
    // stops early; otherwise later tests would start offline.
    void TearDown() override {
        engine::Application::SetInternetReachable(true);
        PopupScreenTest::TearDown();
    }
    // A request that records its callbacks.
    void Request(VideoAd::eType type) {
        VideoAd::instance().Setup(
            type, [this] { ++finished; }, [this] { ++failed; });
    }
    // A missing record and an erased one both read as an empty string.
    static std::string Record() { return SecurityPlayerPrefs::GetString(PrefsKey::ViewAdInfo, ""); }
    // Running totals for the whole test, not per request, so a second refusal is expected as 2
    // unless a test resets them.
    int finished = 0, failed = 0;
};

TEST_F(VideoAdTest, VornStoneVideoAsksPaysCountsAndCallsBack) {
    // The record is the local date and that day's count, joined by a comma. Its date matches the
    // fixture's clock, so the 24 counts and one video is left.
    SecurityPlayerPrefs::SetString(PrefsKey::ViewAdInfo, "2026-03-10,24");
    SecurityPlayerPrefs::SetInt(PrefsKey::VornStone, 30);
    Request(VideoAd::eType::VornStone);
    EXPECT_EQ(TopMessage(), engine::TextFormat::Format(Text("PopupMSG13"), 24));
    EXPECT_FALSE(video().isShowing());
    Answer();
    EXPECT_TRUE(video().isShowing());
    WatchVideo();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 0);
    // The 30 held at the start plus a reward of 120.
    EXPECT_EQ(game::UserInfo::instance().VornStone(), 150);
    EXPECT_EQ(Record(), "2026-03-10,25");
    EXPECT_EQ(TopMessage(), engine::TextFormat::Format(Text("PopupMSG14"), 150, 25));
    CloseAll();

    // The 25th was the day's last: every kind is refused now.
    Request(VideoAd::eType::Upgrade);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(TopMessage(), Text("PopupMSG12"));
    Answer();
    Request(VideoAd::eType::VornStone);
    EXPECT_EQ(failed, 2);
    // The refusal text depends on the kind: this one differs from the Upgrade refusal above.
    EXPECT_EQ(TopMessage(), Text("PopupMSG11"));
    EXPECT_FALSE(video().isShowing());
}

TEST_F(VideoAdTest, GoldVideoPaysTenThousandCapped) {
    // Only 5 below the cap, so adding the full reward would pass it; the balance must stop at
    // exactly GOLD_MAX.
    game::UserInfo::instance().SaveGoldToLocal(game::UserInfo::GOLD_MAX - 5);
    Request(VideoAd::eType::Gold);
    EXPECT_EQ(TopMessage(), engine::TextFormat::Format(Text("PopupMSG23"), 0));
    Answer();
    WatchVideo();
    EXPECT_EQ(game::UserInfo::instance().Gold(), game::UserInfo::GOLD_MAX);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Record(), "2026-03-10,1");
}

TEST_F(VideoAdTest, DailyLimitRollsOverAtLocalMidnight) {
    game::DateTimeText::SetNowForTest(Local("2026-03-10 23:59:58"));
    SecurityPlayerPrefs::SetString(PrefsKey::ViewAdInfo, "2026-03-10,25");
    Request(VideoAd::eType::Upgrade);
    EXPECT_EQ(failed, 1);
    CloseAll();

    game::DateTimeText::SetNowForTest(Local("2026-03-11 00:00:00"));
    Request(VideoAd::eType::Upgrade);  // a new day: no confirm for this kind, the video starts
    EXPECT_TRUE(video().isShowing());
    WatchVideo();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Record(), "2026-03-11,1");  // a new day starts a new count

    // A full day allows 25 finished videos.
    for (int i = 2; i <= 25; ++i) {
        // This kind starts without a confirm box, so no answer is needed. One video is already
        // counted, and i from 2 to 25 adds 24 more, reaching 25.
        Request(VideoAd::eType::OpenLuckyBox);
        WatchVideo();
    }
    EXPECT_EQ(finished, 25);
    EXPECT_EQ(Record(), "2026-03-11,25");
    Request(VideoAd::eType::OpenLuckyBox);
    EXPECT_EQ(failed, 2);
}

TEST_F(VideoAdTest, DamagedDailyRecordIsDroppedAndCountsFromZero) {
    // The date is today's but the count is not a number, so the date alone cannot make a record
    // valid.
    SecurityPlayerPrefs::SetString(PrefsKey::ViewAdInfo, "2026-03-10,lots");
    Request(VideoAd::eType::VornStone);
    EXPECT_EQ(TopMessage(), engine::TextFormat::Format(Text("PopupMSG13"), 0));
    // The bad record is erased by the request itself, before the box is answered.
    EXPECT_EQ(Record(), "");
    Answer();
    WatchVideo();
    EXPECT_EQ(Record(), "2026-03-10,1");
}

TEST_F(VideoAdTest, OfflineShowsNoConnectionAndCallsTheFailureCallback) {
    engine::Application::SetInternetReachable(false);
    for (VideoAd::eType type :
         {VideoAd::eType::VornStone, VideoAd::eType::Upgrade, VideoAd::eType::OpenLuckyBox, VideoAd::eType::Gold}) {
        // Reset per kind so each one must report its own failure; finished is left to accumulate
        // and must still be 0 after the loop.
        failed = 0;
        Request(type);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(TopMessage(), Text("Msg_NotConnectInternet"));
        EXPECT_EQ(OpenPopups(), 1u);  // no confirm box, no video
        EXPECT_FALSE(video().isShowing());
        Answer();
    }
    EXPECT_EQ(finished, 0);
}

TEST_F(VideoAdTest, SkippedFailedAndUnavailableVideos) {
    struct Case {
        const char* name;
        bool ready;
        std::optional<Result> forced;
        bool skip;
        int failed;
        // An empty string means no popup is expected, which is what TopMessage returns when none
        // is open.
        const char* message;
    };
    const Case cases[] = {
        {"skipped: nothing at all", true, std::nullopt, true, 0, ""},
        {"failed: message and failure", true, Result::Failed, false, 1, "Msg_VideoAdsFailed"},
        {"none ready: message and failure", false, std::nullopt, false, 1, "Msg_VideoAdsFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finished = failed = 0;
        video().ready = c.ready;
        video().forcedResult = c.forced;
        SecurityPlayerPrefs::SetInt(PrefsKey::VornStone, 0);
        Request(VideoAd::eType::Upgrade);
        Step();
        // Closing the ad screen before its one second is up is what makes the video count as
        // skipped.
        if (c.skip) engine::AdScreen::current()->Close();
        WatchVideo();
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(TopMessage(), *c.message ? Text(c.message) : "");
        // Only finished videos are counted, so the record stays empty through all three cases.
        EXPECT_EQ(Record(), "");
        CloseAll();
    }
}

TEST_F(VideoAdTest, RewardIsAppliedOnceEvenIfTheVideoAnswersTwice) {
    SecurityPlayerPrefs::SetInt(PrefsKey::VornStone, 0);
    Request(VideoAd::eType::VornStone);
    Answer();
    WatchVideo();
    // Both late results arrive after the first was handled, so neither may pay, count or call
    // back: the balance stays at 0 + 120.
    VideoAd::instance().HandleShowResult(Result::Finished);  // the service answers again
    VideoAd::instance().HandleShowResult(Result::Failed);
    EXPECT_EQ(game::UserInfo::instance().VornStone(), 120);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Record(), "2026-03-10,1");

    // A new request while one video plays cannot take over the first one's reward.
    Request(VideoAd::eType::Upgrade);
    ASSERT_TRUE(video().isShowing());
    int otherFinished = 0;
    VideoAd::instance().Setup(VideoAd::eType::Gold, [&] { ++otherFinished; }, {});
    // Also closes the reward message left from the first video. The Upgrade video keeps playing
    // underneath.
    CloseAll();  // the Gold offer declined
    WatchVideo();
    // One from the VornStone video and one from Upgrade, whose callback survived the Gold request.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(otherFinished, 0);
    EXPECT_EQ(game::UserInfo::instance().Gold(), 0);
}

}  // namespace
