#include <string>

#include "engine/io/PlayerPrefs.h"
#include "engine/services/ScreenShare.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "game/battle/EndlessBattleManager.h"
#include "game/battle/InGameResultPopup.h"
#include "game/flow/LocalTexts.h"
#include "game/flow/SelectStage.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/platform/LinkSettings.h"
#include "game/platform/ShareImageCanvas.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

using game::BattleManager;
using game::InGameResultPopup;
using game::PrefsKey;
using Type = InGameResultPopup::Type;

class ResultPopupTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // No rating request unless a case asks for one.
        engine::PlayerPrefs::SetInt(PrefsKey::DisplayRatePopup, InGameResultPopup::kNeverRate);
        engine::PlayerPrefs::SetString(PrefsKey::Language, "English");
        game::LoadLocalTexts();
    }
    // A run at `grade` that ended with the given numbers.
    InGameResultPopup* EndRun(int grade, Type type) {
        EXPECT_TRUE(LoadMain(grade));
        RunFor(2.5);
        BattleManager::killMonsterCountInTime = 30;
        BattleManager::headshotCount = 4;
        BattleManager::kickshotCount = 2;
        BattleManager::totalPlayTime = 3725;
        BattleManager::totalGetGold = 1234567;
        BattleManager::totalGetVornStone = 7;
        return InGameResultPopup::Show(type);
    }
    static bool On(engine::GameObject* go) { return go && go->activeSelf(); }
    static size_t OpenPopups() { return game::PopupManager::instance->popupStack.size(); }
};

TEST_F(ResultPopupTest, AdditionalRewardFollowsTheWayTheRunEnded) {
    struct Case {
        Type type;
        int K, H, S, T, G, E;
        int reward;
    } cases[] = {
        {Type::PlayerDead, 30, 4, 2, 95, 1, 0, 1},       // 0.615
        {Type::PortalOut, 30, 4, 2, 95, 1, 0, 1},        // 1.23
        {Type::AllStageClear, 30, 4, 2, 95, 100, 0, 14},  // 12.3 × 11 × 0.1 = 13.53
        {Type::PortalOut, 0, 0, 0, 0, 45, 0, 0},         // (1) × 5 × 0.1 = 0.5, halves to even
        {Type::PortalOut, 0, 10, 0, 0, 45, 0, 6},        // 11 × 0.5 = 5.5 → 6
        {Type::PlayerDead, 0, 10, 3, 150, 101, 500, 27},  // 10 + 1.5 + 10 + 5.5 = 27
        {Type::PlayerDead, 999, 0, 0, 14, 101, 0, 0},    // kills do not pay in endless; 14 s is no period
        // A death pays half: large enough that a factor off by a hundredth shows.
        {Type::PlayerDead, 30, 4, 2, 3725, 100, 0, 140},  // 254.3 × 11 × 0.1 = 279.73, halved 139.865
        {Type::PortalOut, 30, 4, 2, 3725, 100, 0, 280},
        {Type::PlayerDead, 0, 0, 0, 36000, 100, 0, 1321},  // 2401 × 1.1 = 2641.1, halved 1320.55
        {Type::PlayerDead, 0, 49, 0, 0, 1, 0, 2},          // 50 × 0.1 = 5, halved 2.5, to even
        {Type::PlayerDead, 0, 69, 0, 0, 1, 0, 4},          // 3.5, to even
    };
    for (const Case& c : cases)
        EXPECT_EQ(InGameResultPopup::AdditionalReward(c.type, c.K, c.H, c.S, c.T, c.G, c.E), c.reward)
            << int(c.type) << " at grade " << c.G;
}

TEST_F(ResultPopupTest, ShowsTheRunAndPaysTheRewardAtOnce) {
    const int before = game::UserInfo::instance().VornStone();
    InGameResultPopup* popup = EndRun(1, Type::PortalOut);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent(), game::PopupManager::instance->transform());
    EXPECT_EQ(popup->labelTotalGetGold->text(), "1,234,567");
    EXPECT_EQ(popup->labelTotalGetVornStone->text(), "7");
    EXPECT_EQ(popup->labelKillMonsterCount->text(), "30");
    EXPECT_EQ(popup->labelHeadshotCount->text(), "4");
    EXPECT_EQ(popup->labelKickshotCount->text(), "2");
    EXPECT_EQ(popup->labelTotalPlayTime->text(), "01:02:05");
    // (0.3 + 4 + 1 + 248 + 1) × 1 × 0.1 = 25.43
    EXPECT_EQ(popup->additionalReward, 25);
    EXPECT_EQ(popup->labelAdditionalReward->text(), "25");
    EXPECT_EQ(game::UserInfo::instance().VornStone(), before + 25);
    EXPECT_FALSE(game::PopupManager::instance->onBackEmpty);
    EXPECT_TRUE(On(popup->portalOutClearLabel) && On(popup->selectStageButton) && On(popup->monsterCount));
    EXPECT_FALSE(On(popup->diedLabel) || On(popup->nextButton) || On(popup->tweetButton) || On(popup->monsterEpoint));
}

// The death's half reward as the popup shows and pays it, at the first and the last stage.
TEST_F(ResultPopupTest, ADeathShowsAndPaysHalfTheReward) {
    struct Case {
        int grade;
        int reward;
    } cases[] = {{1, 13},     // 25.43 halved: 12.715
                 {100, 140}};  // 279.73 halved: 139.865
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        const int before = game::UserInfo::instance().VornStone();
        InGameResultPopup* p = EndRun(c.grade, Type::PlayerDead);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->additionalReward, c.reward);
        EXPECT_EQ(p->labelAdditionalReward->text(), std::to_string(c.reward));
        EXPECT_EQ(game::UserInfo::instance().VornStone(), before + c.reward);
        p->GoMainMenu();
        Step(1.0 / 60.0, 2);
    }
}

TEST_F(ResultPopupTest, WidgetsFollowTheType) {
    struct Case {
        int grade;
        Type type;
        bool died, select, next, tweet, score;
    } cases[] = {
        {5, Type::PlayerDead, true, true, false, false, false},
        {101, Type::PlayerDead, true, false, false, true, true},
        {100, Type::AllStageClear, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        InGameResultPopup* p = EndRun(c.grade, c.type);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(On(p->diedLabel), c.died);
        EXPECT_EQ(On(p->selectStageButton), c.select);
        EXPECT_EQ(On(p->nextButton), c.next);
        EXPECT_EQ(On(p->tweetButton), c.tweet);
        EXPECT_EQ(On(p->monsterEpoint), c.score);
        EXPECT_EQ(On(p->monsterCount), !c.score);
        p->GoMainMenu();
        Step(1.0 / 60.0, 2);
    }
}

TEST_F(ResultPopupTest, EachButtonEndsThePlayAndLeavesItsWay) {
    struct Case {
        void (InGameResultPopup::*button)();
        const char* scene;  // where the game goes; the stage list stays over the battle
    } cases[] = {{&InGameResultPopup::Retry, "Main"},
                 {&InGameResultPopup::GoMainMenu, "MainMenu"},
                 {&InGameResultPopup::GoEnding, "Ending"},
                 {&InGameResultPopup::StageSelect, "Main"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        game::SecurityPlayerPrefs::SetLong(PrefsKey::EXP, 100);
        InGameResultPopup* p = EndRun(3, Type::PortalOut);
        ASSERT_NE(p, nullptr);
        const int stones = game::UserInfo::instance().VornStone();
        (p->*c.button)();
        // The run's gold and VornStone are saved and its objects are gone.
        EXPECT_EQ(game::UserInfo::instance().Gold(), 100 + 1234567);
        EXPECT_EQ(game::UserInfo::instance().VornStone(), stones + 7);
        if (c.button == &InGameResultPopup::Retry) {
            // A new run at the same grade, its counters zeroed.
            game::GameInitializer* init = WaitForLoad();
            ASSERT_TRUE(init);
            EXPECT_TRUE(init->isFirstStage);
            EXPECT_EQ(BattleManager::killMonsterCountInTime, 0);
            EXPECT_EQ(game::Stage::nowStageGrade, 3);
            bm()->ClearPlayerAndMonster();
            Step();
            continue;
        }
        Step(1.0 / 60.0, 2);
        EXPECT_FALSE(game::PVEBattleManager::instance());
        if (c.button == &InGameResultPopup::StageSelect) {
            auto* list = engine::FindObjectOfType<game::SelectStage>();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->transform()->root(), game::PopupManager::instance->transform()->root());
            EXPECT_TRUE(On(p->selectBackground));
            EXPECT_FALSE(On(p->portalOutClearLabel));
            // Pressing a second way out does not save the run twice.
            p->GoMainMenu();
            EXPECT_EQ(game::UserInfo::instance().Gold(), 100 + 1234567);
            Step(1.0 / 60.0, 2);
        } else {
            EXPECT_EQ(engine::SceneManager::GetActiveScene().name, c.scene);
        }
    }
}

TEST_F(ResultPopupTest, ShareTextCarriesTheEndlessScoreAndTime) {
    InGameResultPopup* p = EndRun(101, Type::PlayerDead);
    ASSERT_NE(p, nullptr);
    game::EndlessBattleManager::endlessModeScore = 4321;
    // Headless: no frame can be captured, so nothing is being prepared afterwards.
    p->Tweet();
    EXPECT_FALSE(game::ShareImageCanvas::isProcessing());
    EXPECT_EQ(engine::TextFormat::Format(engine::Localization::Get("Msg_Twitter"), 4321, 1, 2, 5),
              "I scored 4,321 in Torvane's endless mode and lasted 01:02:05!");
    EXPECT_EQ(game::ShareImageCanvas::CapturePath(), engine::Application::persistentDataPath() + "/capture.png");
}

// The rating request: from stage 5, then 15, 30, 50, then never; accepting ends it at once.
TEST_F(ResultPopupTest, RatingRequestFollowsItsSchedule) {
    struct Case {
        int stored;  // "DisplayRatePopup" before the run
        int stage;   // stored "LastOpenStage"
        bool asked;
        int after;
    } cases[] = {
        {5, 4, false, 5},     {5, 5, true, 15},     {15, 15, true, 15},    {15, 16, true, 30},
        {30, 31, true, 50},   {50, 50, true, 50},   {50, 51, true, 100000}, {5, 80, true, 100000},
        {100000, 80, false, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " at stage " + std::to_string(c.stage));
        EXPECT_TRUE(LoadMain(1));
        engine::PlayerPrefs::SetInt(PrefsKey::DisplayRatePopup, c.stored);
        game::SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, c.stage);
        const size_t before = OpenPopups();
        InGameResultPopup* p = InGameResultPopup::Show(Type::PlayerDead);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(OpenPopups() > before, c.asked);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKey::DisplayRatePopup), c.after);
        p->GoMainMenu();
        Step(1.0 / 60.0, 2);
    }

    // OK: never again (the store page is not set in this build, so the button says so).
    game::LinkSettings::SetForTest({});
    EXPECT_TRUE(LoadMain(1));
    engine::PlayerPrefs::SetInt(PrefsKey::DisplayRatePopup, 5);
    game::SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 9);
    InGameResultPopup::Show(Type::PlayerDead);
    auto* box = game::PopupManager::instance->popupStack.back()->GetComponent<game::UIMessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message->text(), engine::Localization::Get("Msg_StoreRate"));
    box->OnClickOK();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKey::DisplayRatePopup), InGameResultPopup::kNeverRate);
}

}  // namespace
}  // namespace flow_test
