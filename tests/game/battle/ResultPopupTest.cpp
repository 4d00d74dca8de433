#include <string>

#include "engine/core/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/DesktopApp.h"
#include "engine/render/Screen.h"
#include "engine/services/RewardedVideoService.h"
#include "engine/services/ScreenShare.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "game/battle/EndlessBattleManager.h"
#include "game/battle/InGameResultPopup.h"
#include "game/common/LocalTexts.h"
#include "game/flow/MainMenu.h"
#include "game/flow/SelectStage.h"
#include "game/hud/UIScreenDamageEffect.h"
#include "game/weapons/CrossHair.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/platform/LinkSettings.h"
#include "game/platform/ShareImageCanvas.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/HiddenWindow.h"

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
        // Stored before the texts are loaded, as the sentences compared below are the English
        // ones.
        engine::PlayerPrefs::SetString(PrefsKey::Language, "English");
        game::LoadLocalTexts();
    }
    // A run at `grade` that ended with the given numbers.
    InGameResultPopup* EndRun(int grade, Type type) {
        // An EXPECT and not an ASSERT, because ASSERT can only be used in functions that return
        // nothing.
        EXPECT_TRUE(LoadMain(grade));
        RunFor(2.5);
        // Set after the battle has run for a while, so that nothing in those seconds can change
        // the numbers.
        BattleManager::killMonsterCountInTime = 30;
        BattleManager::headshotCount = 4;
        BattleManager::kickshotCount = 2;
        // In seconds: 3600 + 2 × 60 + 5, shown as 01:02:05.
        BattleManager::totalPlayTime = 3725;
        BattleManager::totalGetGold = 1234567;
        BattleManager::totalGetVornStone = 7;
        return InGameResultPopup::Show(type);
    }
    // A missing widget counts as off. Only the object's own flag is read, not whether its parents
    // are active.
    static bool On(engine::GameObject* go) { return go && go->activeSelf(); }
    static size_t OpenPopups() { return game::PopupManager::instance->popupStack.size(); }

    // A run at `grade` (from 6, where the dead zone opens) that ends by a fall into the dead zone,
    // through the stage's own battle manager.
    InGameResultPopup* Die(int grade) {
        if (!LoadMain(grade)) return nullptr;
        for (int i = 0; i < 600 && !bm()->onPlaying; ++i) Step();
        bm()->EndStage();
        BattleManager::totalGetGold = 500;
        MovePlayer({0.0f, -6.0f, 0.0f});
        return engine::FindObjectOfType<InGameResultPopup>();
    }
    static glm::vec2 Centre(engine::GameObject* go) {
        const engine::UIRect r = go->GetComponentInChildren<engine::UIWidget>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // What a finger on the middle of `go` would press.
    static engine::GameObject* Touched(engine::GameObject* go) {
        engine::UIWidget* hit = engine::UITouchDispatcher::Raycast(Centre(go));
        return hit ? hit->gameObject() : nullptr;
    }
    void Tap(engine::GameObject* go) {
        const glm::vec2 at = Centre(go);
        engine::UITouchDispatcher::FingerDown(3, at);
        Step();
        engine::UITouchDispatcher::FingerUp(3, at);
        Step();
    }
    static bool Under(engine::GameObject* go, engine::GameObject* root) {
        for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == root) return true;
        return false;
    }
};

TEST_F(ResultPopupTest, AdditionalRewardFollowsTheWayTheRunEnded) {
    struct Case {
        Type type;
        int K, H, S, T, G, E;
        int reward;
    } cases[] = {
        {Type::PlayerDead, 30, 4, 2, 95, 1, 0, 1},        // 0.615
        {Type::PortalOut, 30, 4, 2, 95, 1, 0, 1},         // 1.23
        {Type::AllStageClear, 30, 4, 2, 95, 100, 0, 14},  // 12.3 × 11 × 0.1 = 13.53
        {Type::PortalOut, 0, 0, 0, 0, 45, 0, 0},          // (1) × 5 × 0.1 = 0.5, halves to even
        {Type::PortalOut, 0, 10, 0, 0, 45, 0, 6},         // 11 × 0.5 = 5.5 → 6
        {Type::PlayerDead, 0, 10, 3, 150, 101, 500, 27},  // 10 + 1.5 + 10 + 5.5 = 27
        {Type::PlayerDead, 999, 0, 0, 14, 101, 0, 0},     // kills do not pay in endless; 14 s is no period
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
    // Read before the run, so the difference is what showing the popup pays.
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
    // Only the 25 is added. The 7 found during the run are not in the balance yet; leaving the
    // popup adds them.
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
    } cases[] = {{1, 13},      // 25.43 halved: 12.715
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
    // At grade 101 the endless widgets appear: a score in place of the kill count and a share
    // button in place of the stage list. Clearing grade 100 is the one case here that offers the
    // next button.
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
        // Leaves the battle before the next grade is loaded; the scene change needs frames to take
        // effect.
        p->GoMainMenu();
        Step(1.0 / 60.0, 2);
    }
}

// Keys and gamepads start on the way on: the credits after the last stage, else the stage list,
// else another try (the endless mode has no stage list).
TEST_F(ResultPopupTest, OpensWithTheFocusOnTheWayOn) {
    enum class Way { Next, SelectStage, Retry };
    struct Case {
        int grade;
        Type type;
        Way way;
    } cases[] = {
        {5, Type::PlayerDead, Way::SelectStage},
        {101, Type::PlayerDead, Way::Retry},
        {100, Type::AllStageClear, Way::Next},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        InGameResultPopup* p = EndRun(c.grade, c.type);
        ASSERT_NE(p, nullptr);
        Step(1.0 / 60.0, 2);
        engine::GameObject* expected = c.way == Way::Next          ? p->nextButton
                                       : c.way == Way::SelectStage ? p->selectStageButton
                                                                   : p->retryButton;
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(engine::UINavigation::Focused(), expected);
        p->GoMainMenu();
        Step(1.0 / 60.0, 2);
    }
}

TEST_F(ResultPopupTest, EachButtonEndsThePlayAndLeavesItsWay) {
    struct Case {
        // A pointer to the method, so one loop can press each button and then check where it
        // leads.
        void (InGameResultPopup::*button)();
        const char* scene;  // where the game goes; the stage list stays over the battle
    } cases[] = {{&InGameResultPopup::Retry, "Main"},
                 {&InGameResultPopup::GoMainMenu, "MainMenu"},
                 {&InGameResultPopup::GoEnding, "Ending"},
                 {&InGameResultPopup::StageSelect, "Main"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The gold balance is stored under this key, as the check on Gold below shows. It is reset
        // in each round, or the gold saved by the round before would be added in.
        game::SecurityPlayerPrefs::SetLong(PrefsKey::EXP, 100);
        InGameResultPopup* p = EndRun(3, Type::PortalOut);
        ASSERT_NE(p, nullptr);
        // Read after the popup has opened, so the additional reward is already in it and only the
        // run's 7 remain to be added.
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
            // The new run's units are removed before the next case loads its own battle. The jump
            // skips the checks below, which expect the battle to be gone.
            bm()->ClearPlayerAndMonster();
            Step();
            continue;
        }
        // Frames for the old battle to go away and the next scene to become active.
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

// Leaving the stage list of a death's result, by its close button or the back key, brings the
// result back as it was, and each of its buttons works after that round trip (all by touch).
TEST_F(ResultPopupTest, LeavingTheStageListBringsTheResultBackWithEveryButtonWorking) {
    enum class Leave { CloseButton, BackKey };
    enum class Press { Retry, SelectStage, MainMenu };
    struct Case {
        Leave leave;
        Press press;
    } cases[] = {{Leave::BackKey, Press::Retry},       {Leave::CloseButton, Press::Retry},
                 {Leave::BackKey, Press::MainMenu},    {Leave::CloseButton, Press::MainMenu},
                 {Leave::BackKey, Press::SelectStage}, {Leave::CloseButton, Press::SelectStage}};
    // The menu's new-player balance would hide what the run saved.
    game::SecurityPlayerPrefs::SetInt(PrefsKey::NewUser, game::MainMenu::kNewUserGranted);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.leave)) + " then " + std::to_string(int(c.press)));
        const int64_t gold = game::UserInfo::instance().Gold();
        InGameResultPopup* p = Die(6);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->type, Type::PlayerDead);
        ASSERT_EQ(Touched(p->selectStageButton), p->selectStageButton);
        Tap(p->selectStageButton);
        auto* list = engine::FindObjectOfType<game::SelectStage>();
        ASSERT_NE(list, nullptr);
        engine::GameObject* listRoot = list->transform()->root() == p->transform()->root()
                                           ? list->transform()->parent()->parent()->gameObject()
                                           : nullptr;
        ASSERT_NE(listRoot, nullptr);
        EXPECT_TRUE(Under(Touched(p->retryButton), listRoot));  // the list covers the result
        EXPECT_EQ(game::UserInfo::instance().Gold(), gold + 500);

        if (c.leave == Leave::BackKey) {
            engine::UITouchDispatcher::PressBackKey();
            Step();
        } else {
            Tap(list->transform()->Find("ButtonClose")->gameObject());
        }
        // The result as it was, its own buttons under the finger again.
        EXPECT_FALSE(listRoot->activeInHierarchy());
        EXPECT_TRUE(On(p->diedLabel) && On(p->selectStageButton) && On(p->retryButton));
        EXPECT_FALSE(On(p->selectBackground) || On(p->diedBackground) || On(p->portalOutClearLabel));
        EXPECT_FALSE(game::PopupManager::instance->onBack);
        for (engine::GameObject* button : {p->retryButton, p->selectStageButton})
            EXPECT_EQ(Touched(button), button) << button->name;
        // The result is left only by its buttons.
        engine::UITouchDispatcher::PressBackKey();
        Step();
        EXPECT_TRUE(p->gameObject()->activeInHierarchy());

        switch (c.press) {
            case Press::Retry: {
                Tap(p->retryButton);
                game::GameInitializer* init = WaitForLoad();
                ASSERT_TRUE(init);
                EXPECT_TRUE(init->isFirstStage);
                EXPECT_EQ(game::Stage::nowStageGrade, 6);
                ASSERT_TRUE(bm());
                bm()->ClearPlayerAndMonster();
                Step();
                break;
            }
            case Press::MainMenu: {
                engine::GameObject* menu = p->transform()->Find("Anchor Center/MainMenuButton")->gameObject();
                EXPECT_EQ(Touched(menu), menu);
                Tap(menu);
                Step();
                EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
                break;
            }
            case Press::SelectStage:
                // The same list opens again over the result, and goes again.
                Tap(p->selectStageButton);
                EXPECT_TRUE(list && list->gameObject()->activeInHierarchy());
                EXPECT_TRUE(Under(Touched(p->retryButton), listRoot));
                engine::UITouchDispatcher::PressBackKey();
                Step();
                EXPECT_EQ(Touched(p->retryButton), p->retryButton);
                p->GoMainMenu();
                Step(1.0 / 60.0, 2);
                break;
        }
        // The run was saved once, by the first way out.
        EXPECT_EQ(game::UserInfo::instance().Gold(), gold + 500);
    }
}

// The same round trip with a mouse and the Escape key in a (hidden) window, read by the desktop
// platform as a player's are.
TEST_F(ResultPopupTest, MouseAndEscapeInAWindowGetFromTheStageListBackToTheResultAndOut) {
    engine::DesktopApp app;
    engine::DesktopApp::Config cfg;
    std::string reason;
    if (!testing_support::OpenHiddenWindow(app, cfg, reason)) GTEST_SKIP() << "no window: " << reason;
    struct Closed {
        engine::DesktopApp& app;
        ~Closed() {
            app.Close();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            engine::Screen::width = 1280;
            engine::Screen::height = 720;
            engine::Input::Reset();
        }
    } closed{app};
    auto frame = [&] {
        clock.Advance(1.0 / 60.0);
        app.Frame(*engine);
    };
    auto click = [&](engine::GameObject* go) {
        const glm::vec2 at = Centre(go);
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(at.x);
        e.button.y = engine::Screen::height - int(at.y);
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            e.type = type;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
            frame();
        }
    };
    auto escape = [&] {
        SDL_Event e{};
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
            frame();
        }
    };

    InGameResultPopup* p = Die(6);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 5; ++i) frame();
    click(p->selectStageButton);
    auto* list = engine::FindObjectOfType<game::SelectStage>();
    ASSERT_TRUE(list && list->gameObject()->activeInHierarchy());
    escape();
    EXPECT_FALSE(list->gameObject()->activeInHierarchy());
    EXPECT_TRUE(On(p->diedLabel));
    click(p->selectStageButton);
    ASSERT_TRUE(list->gameObject()->activeInHierarchy());
    click(list->transform()->Find("ButtonClose")->gameObject());
    EXPECT_FALSE(list->gameObject()->activeInHierarchy());
    click(p->transform()->Find("Anchor Center/MainMenuButton")->gameObject());
    frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
}

// The stage-clear result, after the exit portal, is drawn over every panel of the battle (the HUD,
// its damage sheets, the controls and the fade) and takes the touches that land on the crosshair.
TEST_F(ResultPopupTest, TheStageClearResultIsOverTheHudAndTheDamageSheets) {
    ASSERT_TRUE(LoadMain(4));
    RunFor(2.5);
    game::InGameUIBase* hud = game::InGameUIBase::Of(info()->inGameUIBase);
    ASSERT_TRUE(hud && hud->crossHair && hud->screenDamageEffect);
    bm()->EndStage();
    MovePlayer({5.0f, 0.0f, 26.0f});  // the exit portal
    auto* p = engine::FindObjectOfType<InGameResultPopup>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->type, Type::PortalOut);
    // The HUD as it is at its busiest: a hit's red sheet and the controls are up.
    hud->screenDamageEffect->Play("DamageScreenPlayer");
    Step();

    std::vector<engine::UIPanel*> own;
    p->GetComponentsInChildren(own, false);
    ASSERT_FALSE(own.empty());
    int lowest = own.front()->depth;
    for (engine::UIPanel* panel : own) lowest = std::min(lowest, panel->depth);
    int battlePanels = 0;
    for (engine::UIPanel* panel : engine::UIPanel::list()) {
        if (Under(panel->gameObject(), p->gameObject()) || !panel->isActiveAndEnabled()) continue;
        ++battlePanels;
        EXPECT_LT(panel->depth, lowest) << panel->gameObject()->name;
    }
    EXPECT_GE(battlePanels, 3);  // the HUD, its crosshair and the fade at least
    EXPECT_TRUE(Under(Touched(hud->crossHair->gameObject()), p->gameObject()));

    // A message box asked over the result still comes over it.
    game::PopupManager::instance->ShowMessageBoxSimple("", "over");
    std::vector<engine::UIPanel*> box;
    game::PopupManager::instance->popupStack.back()->GetComponentsInChildren(box, false);
    for (engine::UIPanel* panel : box)
        for (engine::UIPanel* under : own) EXPECT_GT(panel->depth, under->depth);
}

// The first clear of a tenth stage through the exit portal asks about its lucky box as the result
// comes up: the box stays over the result and takes the finger, and the result is there after it.
TEST_F(ResultPopupTest, ALuckyBoxAskedAsTheStageClearResultComesStaysOverIt) {
    struct Case {
        int held;
        const char* box;  // the popup asking
    } cases[] = {{2, "Popup MessageBoxIMG"}, {game::UserInfo::LUCKYBOX_MAX, "Popup MessageBoxConfirm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        game::UserInfo::instance().SaveLuckyBoxToLocal(c.held);
        game::SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 10);
        ASSERT_TRUE(LoadMain(10));
        RunFor(2.5);
        bm()->EndStage();
        MovePlayer({5.0f, 0.0f, 26.0f});  // the exit portal
        auto* p = engine::FindObjectOfType<InGameResultPopup>();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(OpenPopups(), 1u);
        engine::GameObject* box = game::PopupManager::instance->popupStack.back().Get();
        EXPECT_EQ(box->name.rfind(c.box, 0), 0u) << box->name;
        engine::GameObject* ok = box->transform()->Find("Anchor Center/ButtonOK")->gameObject();
        ASSERT_EQ(Touched(ok), ok);
        Tap(ok);
        Step(1.0 / 60.0, 2);
        EXPECT_EQ(OpenPopups(), 0u);
        if (c.held == game::UserInfo::LUCKYBOX_MAX) {  // the offered video, not watched here
            engine::RewardedVideoService::instance().Reset();
            Step(1.0 / 60.0, 2);
        }
        EXPECT_EQ(Touched(p->retryButton), p->retryButton);
        p->GoMainMenu();
        Step(1.0 / 60.0, 2);
    }
}

TEST_F(ResultPopupTest, ShareTextCarriesTheEndlessScoreAndTime) {
    InGameResultPopup* p = EndRun(101, Type::PlayerDead);
    ASSERT_NE(p, nullptr);
    // Set after the popup is open, so the shared score does not come from the values the helper
    // filled in.
    game::EndlessBattleManager::endlessModeScore = 4321;
    // Headless: no frame can be captured, so nothing is being prepared afterwards.
    p->Tweet();
    EXPECT_FALSE(game::ShareImageCanvas::isProcessing());
    // The time goes in as hours, minutes and seconds: 3725 s is 1, 2 and 5. The text itself adds
    // the leading zeros and the comma in the score.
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
        {5, 4, false, 5},       {5, 5, true, 15},      {15, 15, true, 15},
        {15, 16, true, 30},     {30, 31, true, 50},    {50, 50, true, 50},
        {50, 51, true, 100000}, {5, 80, true, 100000}, {100000, 80, false, 100000},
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
