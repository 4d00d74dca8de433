#include <cerrno>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/PauseStack.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/services/RewardedVideoService.h"
#include "game/battle/BattleManagerInfo.h"
#include "game/battle/PVEBattleManager.h"
#include "game/common/SplashControl.h"
#include "game/flow/Stage.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxGet.h"
#include "game/popups/UIMessageBoxSimple.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/RecordingBattleManager.h"

namespace {

using engine::GameObject;
using game::PrefsKey;
using game::PVEBattleManager;
using game::SecurityPlayerPrefs;
using game::Stage;

// A stage battle manager with a scene's worth of plain exit objects, all closed.
class PVEBattleManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The user data is a singleton that would otherwise carry boxes and money over from the
        // test before.
        game::UserInfo::ResetInstanceForTest();
        engine::Time::timeScale = 1.0f;
        Stage::Setup(1);
        content::RegisterAll();
        engine::SceneManager::Register("Main", [] {});
        popups = GameObject::Create("PopupManager")->AddComponent<game::PopupManager>();
        info = GameObject::Create("Info")->AddComponent<game::BattleManagerInfo>();
        splash = GameObject::Create("Splash")->AddComponent<game::SplashControl>();
        info->splash = splash;
        // All exits start closed, so one found open later was opened by the manager.
        for (GameObject** slot : {&info->portal, &info->portalOut, &info->portalEnd, &info->lavaTrap, &info->fadeEnd,
                                  &info->deadZone, &info->deadZoneCOL}) {
            *slot = GameObject::Create("Exit");
            (*slot)->SetActive(false);
        }
        // The doors work the other way round: they start active, and the end of a stage switches
        // them off.
        info->doorClose1 = GameObject::Create("Door1");
        info->doorClose2 = GameObject::Create("Door2");
        bm = GameObject::Create("PVEBattleManager")->AddComponent<PVEBattleManager>();
        // The scene references must be filled in before Setup receives them.
        bm->Setup(*info);
        bm->Reset();
    }
    void TearDown() override {
        // A test that fails while an offer is up would leave time frozen at 0.
        engine::Time::timeScale = 1.0f;
        EngineTest::TearDown();
    }
    // Reads 1 when nothing has been saved yet.
    static int Stored() { return SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, 1); }

    game::PopupManager* popups = nullptr;
    game::BattleManagerInfo* info = nullptr;
    game::SplashControl* splash = nullptr;
    PVEBattleManager* bm = nullptr;
};

// The flag portals covers both portal and portalOut, which open together, and key is the message
// the splash has to show.
struct ExitCase {
    int grade;
    bool portals, portalEnd, deadZone;
    const char* key;
};

TEST_F(PVEBattleManagerTest, EndStageOpensTheExitsOfTheGrade) {
    // The grades sit at the borders. The dead zone stays off at 5 and is on from 6, the message
    // changes between 9 and 10, and at 100 the final portal takes the place of the two ordinary
    // ones.
    const ExitCase cases[] = {
        {5, true, false, false, "Msg_OpenPortalFirst"}, {6, true, false, true, "Msg_OpenPortal2nd"},
        {9, true, false, true, "Msg_OpenPortal2nd"},    {10, true, false, true, "Msg_OpenPortal"},
        {99, true, false, true, "Msg_OpenPortal"},      {100, false, true, true, "Msg_Torvane"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.grade);
        // An exit left open by the previous grade would hide that this one does not open it.
        for (GameObject* go : {info->portal, info->portalOut, info->portalEnd, info->lavaTrap, info->deadZone})
            go->SetActive(false);
        Stage::nowStageGrade = c.grade;
        bm->onPlaying = true;
        bm->EndStage();
        EXPECT_TRUE(bm->activePortal);
        EXPECT_FALSE(bm->onPlaying);
        EXPECT_EQ(info->portal->activeSelf(), c.portals);
        EXPECT_EQ(info->portalOut->activeSelf(), c.portals);
        EXPECT_EQ(info->portalEnd->activeSelf(), c.portalEnd);
        EXPECT_EQ(info->deadZone->activeSelf(), c.deadZone);
        EXPECT_TRUE(info->lavaTrap->activeSelf());
        EXPECT_TRUE(info->fadeEnd->activeSelf());
        EXPECT_FALSE(info->doorClose1->activeSelf());
        EXPECT_FALSE(info->doorClose2->activeSelf());
        EXPECT_EQ(splash->explainKey, c.key);
    }
}

TEST_F(PVEBattleManagerTest, StartMessageFollowsTheGrade) {
    struct Case {
        int grade;
        std::set<std::string> keys;
    };
    const Case cases[] = {
        {1, {"StartText0"}},
        {3, {"StartText0"}},
        {4, {"StartText1"}},
        {7, {"StartText2"}},
        {12, {"StartText3"}},
        {13, {"StartText3", "StartText4", "StartText5", "StartText6"}},
        {26, {"Msg_FallAttention"}},
        {31, {"StartText5", "StartText6", "StartText7", "StartText8", "StartText9"}},
        {101, {"StartText9", "StartText10"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // The key is picked at random among those of the grade. With five equally likely keys the
        // chance of missing one in 200 draws is about 5 x 0.8^200, practically zero. Comparing
        // whole sets also catches a key that does not belong to the grade.
        for (int i = 0; i < 200; ++i) seen.insert(PVEBattleManager::StartMessageKey(c.grade));
        EXPECT_EQ(seen, c.keys) << c.grade;
    }
    // The splash's end starts the battle with that message at once; touches wait 0.2 s more.
    splash->touchBlock = GameObject::Create("TouchBlock");
    // Grade 26 has a single possible message, so the text can be predicted.
    Stage::nowStageGrade = 26;
    splash->EndStartSplsh();
    EXPECT_TRUE(bm->onPlaying);
    EXPECT_EQ(splash->explainKey, "Msg_FallAttention");
    // Three steps make 0.15 s, still inside the 0.2 s block; two more make 0.25 s and pass it.
    Step(0.05, 3);
    EXPECT_TRUE(splash->touchBlock->activeSelf());
    Step(0.05, 2);
    EXPECT_FALSE(splash->touchBlock->activeSelf());
}

TEST_F(PVEBattleManagerTest, StageClearPaysTheLevelGoldAndUnlocksTheNext) {
    Stage::nowStageGrade = 7;
    // The flag decides only whether the manager moves on to the next grade. The gold is paid and
    // the next stage unlocked either way.
    bm->SetClearNowStage(false);
    EXPECT_EQ(Stage::nowStageGrade, 7);
    EXPECT_EQ(Stored(), 8);
    EXPECT_EQ(game::BattleManager::totalGetGold, 2400);

    bm->SetClearNowStage(true);
    EXPECT_EQ(Stage::nowStageGrade, 8);
    EXPECT_EQ(Stored(), 8);
    // Both calls ran at grade 7, so each paid 2400.
    EXPECT_EQ(game::BattleManager::totalGetGold, 4800);
    // Progress never goes back.
    Stage::nowStageGrade = 3;
    // 4 is below the stored 8 and is ignored.
    bm->SaveLastOpenStage(4);
    EXPECT_EQ(Stored(), 8);
}

TEST_F(PVEBattleManagerTest, LuckyBoxOnlyOnTheFirstClearOfATenthStage) {
    auto& user = game::UserInfo::instance();
    // Second clear of grade 20: straight on to grade 21.
    Stage::nowStageGrade = 20;
    // A stored stage above the current grade means that grade 20 has been cleared before.
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 21);
    user.SaveLuckyBoxToLocal(3);
    bm->GetLuckyBox(false);
    EXPECT_EQ(user.LuckyBox(), 3);
    EXPECT_EQ(Stage::nowStageGrade, 21);
    EXPECT_FALSE(popups->GetPopup("Popup MessageBoxIMG"));

    // First clear: a box is granted and the next stage waits for the acknowledgement.
    Stage::nowStageGrade = 30;
    // A stored stage equal to the current grade marks this as the first clear.
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 30);
    bm->GetLuckyBox(false);
    EXPECT_EQ(user.LuckyBox(), 4);
    EXPECT_EQ(Stage::nowStageGrade, 30);
    GameObject* box = popups->GetPopup("Popup MessageBoxIMG");
    ASSERT_TRUE(box);
    // The click, not the grant, moves on to the next grade and stores it.
    box->GetComponent<game::UIMessageBoxGet>()->OnClickOK();
    EXPECT_EQ(Stage::nowStageGrade, 31);
    EXPECT_EQ(Stored(), 31);

    // Boxes full: the game is frozen until the offer is answered.
    Stage::nowStageGrade = 40;
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 40);
    user.SaveLuckyBoxToLocal(game::UserInfo::LUCKYBOX_MAX);
    bm->GetLuckyBox(false);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    GameObject* offer = popups->GetPopup("Popup MessageBoxConfirm");
    ASSERT_TRUE(offer);
    // Turning the offer down gives up its pause and then goes on to the next stage.
    offer->GetComponent<game::UIMessageBoxConfirm>()->OnClickCancel();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(Stage::nowStageGrade, 41);
    EXPECT_EQ(engine::PauseStack::count(), 0u);

    // Through the exit portal the result popup takes over: no next stage.
    Stage::nowStageGrade = 50;
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 50);
    user.SaveLuckyBoxToLocal(1);
    // The argument tells that the run ended through the exit portal. The box is still granted, 1 +
    // 1 = 2, but the click no longer advances the grade.
    bm->GetLuckyBox(true);
    popups->GetPopup("Popup MessageBoxIMG")->GetComponent<game::UIMessageBoxGet>()->OnClickOK();
    EXPECT_EQ(Stage::nowStageGrade, 50);
    EXPECT_EQ(user.LuckyBox(), 2);
}

// A game closed (or killed) on a first clear's box: the box and the stage it opens are on disk
// together, so the stage played again grants no second box, and a save lost on the way loses
// both. The same for a run's Gold and VornStone banked on the way out.
TEST_F(PVEBattleManagerTest, RewardsAreStoredWithWhatTheyReward) {
    using engine::PlayerPrefs;
    auto& user = game::UserInfo::instance();
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        Stage::nowStageGrade = 30;
        SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 30);
        user.SaveLuckyBoxToLocal(3);
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, EIO, n);
        testing::internal::CaptureStderr();
        bm->GetLuckyBox(false);
        testing::internal::GetCapturedStderr();
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, 0);
        PlayerPrefs::Reload();
        const bool boxStored = user.LuckyBox() == 4;
        EXPECT_EQ(boxStored, n > 0);
        EXPECT_EQ(Stored(), boxStored ? 31 : 30);
        popups->GetPopup("Popup MessageBoxIMG")->GetComponent<game::UIMessageBoxGet>()->OnClickOK();
    }

    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        user.SaveGoldToLocal(100);
        user.SaveVornStoneToLocal(10);
        game::BattleManager::totalGetGold = 2400;
        game::BattleManager::totalGetVornStone = 5;
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, EIO, n);
        testing::internal::CaptureStderr();
        bm->SaveGetGold();
        testing::internal::GetCapturedStderr();
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, 0);
        PlayerPrefs::Reload();
        EXPECT_EQ(user.Gold(), n > 0 ? 2500 : 100);
        EXPECT_EQ(user.VornStone(), n > 0 ? 15 : 10);
    }
}

// Boxes full and the offer taken: the finished video opens one box at once (the count stays
// full), and the next stage waits for the prize to be acknowledged.
TEST_F(PVEBattleManagerTest, FullBoxOfferOpensABoxWhenItsVideoFinishes) {
    // The video services are singletons shared with other tests, so they are reset here and again
    // at the end.
    engine::RewardedVideoService::instance().Reset();
    engine::RewardedVideoService::instance().length = 1.0;
    game::VideoAd::instance().Reset();
    auto& user = game::UserInfo::instance();
    user.SaveLuckyBoxToLocal(game::UserInfo::LUCKYBOX_MAX);
    Stage::nowStageGrade = 40;
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 40);
    bm->GetLuckyBox(false);
    popups->GetPopup("Popup MessageBoxConfirm")->GetComponent<game::UIMessageBoxConfirm>()->OnClickOK();
    RunFor(1.1);  // real time: the video plays while the game is frozen
    EXPECT_EQ(engine::PauseStack::count(), 0u);
    EXPECT_EQ(user.LuckyBox(), game::UserInfo::LUCKYBOX_MAX);
    // The prize is one of gold, stones or ad-free time, so the check accepts any of them.
    EXPECT_TRUE(user.Gold() > 0 || user.VornStone() > 0 || user.CheckActiveRemoveAdTime());
    EXPECT_EQ(Stage::nowStageGrade, 40);
    // The prize popup is taken from the top of the stack, as the one opened last.
    GameObject* prize = popups->popupStack.back().Get();
    ASSERT_TRUE(prize);
    prize->GetComponent<game::UIMessageBoxSimple>()->OnClickOK();
    EXPECT_EQ(Stage::nowStageGrade, 41);
    engine::RewardedVideoService::instance().Reset();
}

// The run ends through the exit portal while every box slot is full: whatever the answer to
// the video offer, the result popup stays and the game runs again (a retry must not load frozen).
TEST_F(PVEBattleManagerTest, ExitPortalOfferFreezesTheGameOnlyUntilItIsAnswered) {
    auto& user = game::UserInfo::instance();
    // With all slots full no box can be granted, which brings up the offer instead of the notice.
    user.SaveLuckyBoxToLocal(game::UserInfo::LUCKYBOX_MAX);
    Stage::nowStageGrade = 10;
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 10);
    bm->GetLuckyBox(true);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    GameObject* offer = popups->GetPopup("Popup MessageBoxConfirm");
    ASSERT_TRUE(offer);
    offer->GetComponent<game::UIMessageBoxConfirm>()->OnClickCancel();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(Stage::nowStageGrade, 10);
    EXPECT_EQ(Stored(), 10);
    // The manager must survive the answer, since the result popup still works on this run.
    EXPECT_TRUE(PVEBattleManager::instance());
    // Two frames give a scene change time to happen, so that a wrong one would show in the next
    // check.
    Step(1.0 / 60.0, 2);
    EXPECT_NE(engine::SceneManager::GetActiveScene().name, "Main");
    // An offer that goes away unanswered takes its pause along.
    bm->GetLuckyBox(true);
    ASSERT_EQ(engine::Time::timeScale, 0.0f);
    // Nothing is clicked here, so the pause has to be released by the popup's own end, within the
    // next frame.
    engine::Object::Destroy(popups->GetPopup("Popup MessageBoxConfirm"));
    Step();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// After the exit portal the lucky-box notice and the result popup are up together; the run may
// end from the result popup (its stage list keeps the battle scene) while the notice stays open.
TEST_F(PVEBattleManagerTest, LuckyBoxNoticeAnsweredAfterTheRunEndedDoesNothing) {
    Stage::nowStageGrade = 20;
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 20);
    bm->GetLuckyBox(true);
    GameObject* box = popups->GetPopup("Popup MessageBoxIMG");
    ASSERT_TRUE(box);
    bm->ClearPlayerAndMonster();
    Step();
    ASSERT_FALSE(PVEBattleManager::instance());
    box->GetComponent<game::UIMessageBoxGet>()->OnClickOK();
    Step(1.0 / 60.0, 2);
    EXPECT_EQ(Stage::nowStageGrade, 20);
    EXPECT_NE(engine::SceneManager::GetActiveScene().name, "Main");

    // With every slot full the offer paused the game: a late answer still lets time run again.
    auto* next = GameObject::Create("PVEBattleManager")->AddComponent<PVEBattleManager>();
    game::UserInfo::instance().SaveLuckyBoxToLocal(game::UserInfo::LUCKYBOX_MAX);
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 20);  // the box above opened stage 21 with it
    next->GetLuckyBox(true);
    ASSERT_EQ(engine::Time::timeScale, 0.0f);
    GameObject* offer = popups->GetPopup("Popup MessageBoxConfirm");
    ASSERT_TRUE(offer);
    next->ClearPlayerAndMonster();
    Step();
    offer->GetComponent<game::UIMessageBoxConfirm>()->OnClickCancel();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(PVEBattleManagerTest, RunEndReportsNewUserOnceThenStageRanges) {
    // The first three fields are set before a report and the rest are expected in it. An exit
    // through the options gives IsOption, a death by a monster gives ByMonster, and neither of
    // them gives DeadZone.
    struct Case {
        int grade;
        bool isOption;
        bool byMonster;
        const char* category;
        const char* name;
        const char* range;
        const char* reason;
    };
    const Case cases[] = {
        {4, false, false, "NewUser", "LastStage", "4", "DeadZone"},
        {4, false, true, "User", "StageEndState", "1~5", "ByMonster"},
        {5, true, false, "User", "StageEndState", "6~10", "IsOption"},
        {101, false, false, "User", "StageEndState_Endless", "101~105", "DeadZone"},
    };
    // The order matters: the first report uses up the one-time NewUser event, so the same grade 4
    // is reported as an ordinary stage end the second time.
    for (const Case& c : cases) {
        Stage::nowStageGrade = c.grade;
        bm->byMonster = c.byMonster;
        bm->CheckFirstPlay(c.isOption);
    }
    std::ifstream in(engine::Analytics::FilePath());
    size_t i = 0;
    for (std::string line; std::getline(in, line); ++i) {
        // Keeps an extra line in the file from reading past the end of cases; too few lines are
        // caught by the count after the loop.
        ASSERT_LT(i, std::size(cases));
        auto e = nlohmann::json::parse(line);
        EXPECT_EQ(e["category"], cases[i].category);
        EXPECT_EQ(e["name"], cases[i].name);
        EXPECT_EQ(e["param1"], cases[i].range);
        EXPECT_EQ(e["param2"], cases[i].reason);
        EXPECT_EQ(e["value"], 0);
    }
    EXPECT_EQ(i, std::size(cases));
}

TEST_F(PVEBattleManagerTest, ReturnToMainMenuBanksTheRunAndEndsIt) {
    // The return loads this scene by name, so it must be registered, though it can be empty.
    engine::SceneManager::Register("MainMenu", [] {});
    // Gold is stored under the EXP key: these 500 and the run's 1200 make the 1700 expected below.
    SecurityPlayerPrefs::SetLong(PrefsKey::EXP, 500);
    SecurityPlayerPrefs::SetInt(PrefsKey::VornStone, 7);
    game::BattleManager::totalGetGold = 1200;
    game::BattleManager::totalGetVornStone = 3;
    Stage::nowStageGrade = 12;
    engine::PauseToken options = engine::PauseStack::Request("options");  // the in-battle menu sits on it
    // Slow motion is a second source of a changed time scale, so the return has to clear it along
    // with the pause.
    engine::PauseStack::SetSlowMotion(0.3f);
    bm->ReturnToMainMenu();
    // The token is still in scope here, so the pause was ended by the manager and not by the
    // token's destructor.
    EXPECT_FALSE(options.held());
    EXPECT_EQ(game::UserInfo::instance().Gold(), 1700);
    EXPECT_EQ(game::UserInfo::instance().VornStone(), 10);
    // The grade the run had reached is stored as well.
    EXPECT_EQ(Stored(), 12);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(PVEBattleManager::instance());
    // The scene change is only requested by the call above and takes effect in the following
    // frames.
    Step(1.0 / 60.0, 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
}

// Counts what the selectable-block effect sets off: the player's cancelled inputs and the
// stopped play interface.
class InputCanceller : public engine::Behaviour {
public:
    int cancels = 0;
    void CancelInputs() { ++cancels; }
    const engine::MessageTable* Messages() const override {
        static const auto table =
            engine::MessageTable::Of<InputCanceller>({{"CancelInputs", &InputCanceller::CancelInputs}});
        return &table;
    }
};

class UIStopCounter : public PVEBattleManager {
public:
    int stops = 0;
    // Counts the call and leaves the base version out, so no play interface is needed.
    void StopPlayUI() override { ++stops; }
};

TEST_F(PVEBattleManagerTest, SelectableBlockCancelsInputsAndStopsThePlayUIHalfASecondLater) {
    auto* manager = GameObject::Create("Manager")->AddComponent<UIStopCounter>();
    GameObject* player = GameObject::Create("Player");
    // The receiver sits on a child of the player, so the message has to reach the objects below
    // the player too.
    auto* hand = GameObject::Create("Hand", player->transform())->AddComponent<InputCanceller>();
    manager->SetLocalPlayer(player);
    manager->StartScreenEffectOfSelectableBlock(0);
    EXPECT_EQ(hand->cancels, 1);
    // 0.45 s and then 0.55 s in total bracket the half second after which the interface is
    // stopped. The inputs were cancelled within the call itself.
    RunFor(0.45);
    EXPECT_EQ(manager->stops, 0);
    RunFor(0.1);
    EXPECT_EQ(manager->stops, 1);
}

TEST_F(PVEBattleManagerTest, JumpsGoToThePlayer) {
    bm->Jump();  // no player yet: nothing to move
    GameObject* player = GameObject::Create("Player");
    auto* body = player->AddComponent<battle_test::TestPlayer>();
    bm->SetLocalPlayer(player);
    bm->Jump();
    bm->JumpWithoutPhyX();
    // Each call takes its own path: Jump raises this counter, while JumpWithoutPhyX leaves a
    // single false entry in scriptedJumps.
    EXPECT_EQ(body->jumps, 1);
    EXPECT_EQ(body->scriptedJumps, std::vector<bool>{false});
}

// Before its first frame the manager lets go of what the menu scenes left in the resource cache.
TEST_F(PVEBattleManagerTest, FirstFrameReleasesCachedResources) {
    int loads = 0;
    // The factory counts its runs, which tells a fresh load from one served by the cache.
    engine::Resources::Register<engine::Prefab>("Test/MenuLeftover", [&loads] {
        ++loads;
        return std::make_shared<engine::Prefab>("MenuLeftover", [](GameObject&) {});
    });
    engine::Resources::Load<engine::Prefab>("Test/MenuLeftover");
    engine::Resources::Load<engine::Prefab>("Test/MenuLeftover");
    // The second load came from the cache.
    EXPECT_EQ(loads, 1);
    // The manager made in SetUp has not had a frame yet, so this is its first. The cache is
    // emptied here, and the next load has to run the factory again.
    Step();
    engine::Resources::Load<engine::Prefab>("Test/MenuLeftover");
    EXPECT_EQ(loads, 2);
}

}  // namespace
