#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UIDrawList.h"
#include "engine/render/Screen.h"
#include "engine/services/AdScreen.h"
#include "engine/services/InterstitialService.h"
#include "engine/services/RewardedVideoService.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using Result = RewardedVideoService::ShowResult;

namespace {

// What the game's widgets received while an ad covered the screen.
struct GameTouches {
    static inline int downs = 0;
    static void Down(int, glm::vec2) { ++downs; }
    static void Move(int, glm::vec2) {}
    static void Up(int, glm::vec2) {}
};

class AdServicesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        video().Reset();
        ads().Reset();
        video().length = 2.0;
        GameTouches::downs = 0;
        Input::touchSink = {&GameTouches::Down, &GameTouches::Move, &GameTouches::Up};
        Screen::width = 800;
        Screen::height = 600;
    }
    void TearDown() override {
        video().Reset();
        ads().Reset();
        AdScreen::SetWindowed(false);
        Input::touchSink = {};
        Input::SetMouseLook(false);
        Screen::width = 1280;
        Screen::height = 720;
        EngineTest::TearDown();
    }
    static RewardedVideoService& video() { return RewardedVideoService::instance(); }
    static InterstitialService& ads() { return InterstitialService::instance(); }

    // Shows a video and collects its answers.
    void Request() {
        ASSERT_TRUE(video().Show("rewardedVideo", [this](Result r) { answers.push_back(r); }));
    }
    static void PressClose() {
        const glm::vec4 c = AdScreen::LayoutFor(Screen::width, Screen::height).close;
        Input::touchSink.down(0, {c.x + c.z * 0.5f, c.y + c.w * 0.5f});
        Input::touchSink.up(0, {c.x + c.z * 0.5f, c.y + c.w * 0.5f});
    }

    std::vector<Result> answers;
};

// Real time runs on while game time stands still; the answer comes after the length, once,
// from the frame loop and never from inside Show.
TEST_F(AdServicesTest, VideoFinishesAfterItsLengthOfRealTimeEvenAtTimeScaleZero) {
    Time::timeScale = 0.0f;
    EXPECT_TRUE(video().IsReady("rewardedVideo"));
    Request();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(video().isShowing());
    EXPECT_FALSE(video().IsReady("rewardedVideo"));
    RunFor(2.0 - 1.0 / 60.0);
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_EQ(answers, std::vector<Result>{Result::Finished});
    RunFor(5.0);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(video().isShowing());
    EXPECT_TRUE(video().IsReady("rewardedVideo"));
    Time::timeScale = 1.0f;
}

TEST_F(AdServicesTest, HeadlessAnswerIsSettable) {
    for (Result forced : {Result::Failed, Result::Skipped, Result::Finished}) {
        answers.clear();
        video().forcedResult = forced;
        Request();
        RunFor(2.0);
        EXPECT_EQ(answers, std::vector<Result>{forced});
    }
}

// No video, a second request while one plays, an empty placement: Failed at the next frame,
// and the video already playing goes on to its own answer.
TEST_F(AdServicesTest, RequestsThatCannotPlayFailOnTheNextFrame) {
    video().ready = false;
    EXPECT_FALSE(video().IsReady("rewardedVideo"));
    Request();
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_EQ(answers, std::vector<Result>{Result::Failed});

    answers.clear();
    video().ready = true;
    Request();
    Request();
    ASSERT_TRUE(video().Show("", [this](Result r) { answers.push_back(r); }));
    Step();
    EXPECT_EQ(answers, (std::vector<Result>{Result::Failed, Result::Failed}));
    RunFor(2.0);
    EXPECT_EQ(answers, (std::vector<Result>{Result::Failed, Result::Failed, Result::Finished}));
}

// In a window the player can close the video: Skipped exactly once, however often the button is
// pressed and however long the frames run on; the game's widgets get none of those touches.
TEST_F(AdServicesTest, ClosingAVideoEarlyAnswersSkippedOnceAndKeepsTouchesFromTheGame) {
    AdScreen::SetWindowed(true);
    Input::SetMouseLook(true);
    Request();
    EXPECT_FALSE(Input::mouseLook());
    Step();
    Input::touchSink.down(1, {10.0f, 10.0f});  // outside the close button: nothing
    Step();
    EXPECT_TRUE(answers.empty());
    PressClose();
    PressClose();
    RunFor(3.0);
    EXPECT_EQ(answers, std::vector<Result>{Result::Skipped});
    EXPECT_EQ(GameTouches::downs, 0);
    // The game has its touches and its look mode back.
    Input::touchSink.down(0, {10.0f, 10.0f});
    EXPECT_EQ(GameTouches::downs, 1);
    EXPECT_TRUE(Input::mouseLook());
}

// The ad's art after every widget: a dark screen first, the card, a bar and a ring following
// the countdown, the seconds left and the skip button at the top right.
TEST_F(AdServicesTest, OverlayCoversTheScreenAndCountsDown) {
    AdScreen::SetWindowed(true);
    Request();
    RunFor(0.5);
    UIDrawList list;
    list.Add(UIDrawQuad{});  // a widget drawn before
    AdScreen::AddToDrawList(list, Screen::width, Screen::height);
    ASSERT_GT(list.quads.size(), 2u);
    const UIDrawQuad& dim = list.quads[1];
    EXPECT_EQ(dim.rect.width, 800.0f);
    EXPECT_EQ(dim.rect.height, 600.0f);
    EXPECT_GT(dim.color.a, 0.9f);
    const AdScreen::Layout l = AdScreen::LayoutFor(800, 600);
    bool barQuarter = false, ringLeft = false, skip = false;
    for (const UIDrawQuad& q : list.quads) {
        barQuarter = barQuarter || (q.fill == UIFillType::Horizontal && q.rect.x == l.bar.x &&
                                    std::abs(q.fillAmount - 0.25f) < 0.01f);
        ringLeft = ringLeft || (q.sprite == "ad_countdown" && q.fill == UIFillType::Radial360 &&
                                std::abs(q.fillAmount - 0.75f) < 0.01f);
        skip = skip || (q.sprite == "ad_skip" && q.rect.x == l.close.x && q.rect.y == l.close.y);
    }
    EXPECT_TRUE(barQuarter);
    EXPECT_TRUE(ringLeft);
    EXPECT_TRUE(skip);
    bool seconds = false;
    for (const UIDrawText& t : list.texts) seconds = seconds || (t.spans.size() == 1 && t.spans[0].text == "2");
    EXPECT_TRUE(seconds);
    EXPECT_GT(l.close.x, 400.0f);  // top right
    EXPECT_GT(l.close.y, 300.0f);

    RunFor(2.0);
    UIDrawList after;
    AdScreen::AddToDrawList(after, Screen::width, Screen::height);
    EXPECT_TRUE(after.commands.empty());
}

// A requester may be destroyed by its own callback, ask for the next video from it, or even
// reset the service: the callback's own captures stay alive until it returns.
TEST_F(AdServicesTest, CallbacksMayDestroyTheirRequesterAndRequestAgain) {
    struct Requester : Behaviour {};
    GameObject* go = GameObject::Create("Popup");
    Ref<Requester> requester = go->AddComponent<Requester>();
    auto state = std::make_shared<int>(0);
    ASSERT_TRUE(video().Show("rewardedVideo", [this, requester, state](Result r) {
        answers.push_back(r);
        Object::Destroy(requester->gameObject());
        video().Show("rewardedVideo", [this](Result again) { answers.push_back(again); });
        ++*state;
    }));
    state.reset();
    RunFor(2.0);
    EXPECT_FALSE(requester);
    EXPECT_EQ(answers, std::vector<Result>{Result::Finished});
    RunFor(2.0);
    EXPECT_EQ(answers, (std::vector<Result>{Result::Finished, Result::Finished}));

    auto held = std::make_shared<int>(0);
    ASSERT_TRUE(video().Show("rewardedVideo", [this, held](Result r) {
        video().Reset();
        answers.push_back(r);
        ++*held;
    }));
    RunFor(2.0);
    EXPECT_EQ(*held, 1);
}

// Requests made under an engine that is gone never call into the next one's world.
TEST_F(AdServicesTest, ANewEngineDropsTheOldEnginesRequests) {
    Request();
    ads().Create("unit");
    ads().LoadAd();
    engine.reset();
    engine = std::make_unique<Engine>(clock);
    EXPECT_TRUE(video().IsReady("rewardedVideo"));
    RunFor(3.0);
    EXPECT_TRUE(answers.empty());
    Request();
    RunFor(2.0);
    EXPECT_EQ(answers, std::vector<Result>{Result::Finished});

    engine.reset();
    EXPECT_FALSE(video().Show("rewardedVideo", [this](Result r) { answers.push_back(r); }));  // no one to answer
    engine = std::make_unique<Engine>(clock);
}

TEST_F(AdServicesTest, InterstitialLoadsShowsOnceAndClosesWithItsCallback) {
    int closed = 0;
    EXPECT_FALSE(ads().Show([&] { ++closed; }));  // none created
    ads().Create("ca-app-pub-test/interstitial");
    ads().LoadAd();
    EXPECT_FALSE(ads().IsLoaded());
    RunFor(1.0);
    ASSERT_TRUE(ads().IsLoaded());
    ASSERT_TRUE(ads().Show([&] { ++closed; }));
    EXPECT_FALSE(ads().IsLoaded());                  // used up
    EXPECT_FALSE(video().IsReady("rewardedVideo"));  // one ad covers the screen at a time
    RunFor(5.0 - 1.0 / 60.0);
    EXPECT_EQ(closed, 0);
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads().isShowing());
    EXPECT_FALSE(ads().Show([&] { ++closed; }));
    EXPECT_EQ(ads().shownCount(), 1);

    // Closed by the player, and destroyed while on screen: no callback for the destroyed one.
    AdScreen::SetWindowed(true);
    ads().LoadAd();
    RunFor(1.0);
    ASSERT_TRUE(ads().Show([&] { ++closed; }));
    PressClose();
    Step();
    EXPECT_EQ(closed, 2);
    ads().LoadAd();
    RunFor(1.0);
    ASSERT_TRUE(ads().Show([&] { ++closed; }));
    ads().Destroy();
    RunFor(6.0);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(AdScreen::current(), nullptr);
    EXPECT_FALSE(ads().exists());
}

TEST_F(AdServicesTest, AnUnfilledInterstitialNeverLoads) {
    ads().fill = false;
    ads().Create("unit");
    ads().LoadAd();
    RunFor(3.0);
    EXPECT_FALSE(ads().IsLoaded());
    EXPECT_FALSE(ads().Show());
}

// The services do not look at the connection: the game does, and TORVANE_OFFLINE makes it see none.
TEST_F(AdServicesTest, OfflineSettingMakesTheGameSeeNoConnection) {
    const char* before = std::getenv("TORVANE_OFFLINE");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    struct Case {
        const char* value;
        NetworkReachability seen;
    };
    for (Case c :
         {Case{"1", NetworkReachability::NotReachable}, Case{"0", NetworkReachability::ReachableViaLocalAreaNetwork},
          Case{"", NetworkReachability::ReachableViaLocalAreaNetwork}}) {
        ::setenv("TORVANE_OFFLINE", c.value, 1);
        EXPECT_EQ(Application::internetReachability(), c.seen) << c.value;
    }
    ::setenv("TORVANE_OFFLINE", "1", 1);
    EXPECT_TRUE(video().IsReady("rewardedVideo"));
    Application::SetInternetReachable(true);  // the game's own setting wins while it runs
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    engine.reset();
    engine = std::make_unique<Engine>(clock);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    if (saved)
        ::setenv("TORVANE_OFFLINE", saved->c_str(), 1);
    else
        ::unsetenv("TORVANE_OFFLINE");
}

}  // namespace
