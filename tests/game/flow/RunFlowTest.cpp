#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/common/SceneFadeInOut.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/popups/PopupManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

using game::BattleManager;
using game::InGameResultPopup;
using game::PrefsKey;
using game::SecurityPlayerPrefs;
using game::Stage;

int StoredLastOpenStage() { return SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, 1); }

InGameResultPopup* ResultPopup() { return engine::FindObjectOfType<InGameResultPopup>(); }

constexpr glm::vec3 kPortal{-5.0f, 0.0f, 26.0f};
constexpr glm::vec3 kPortalOut{5.0f, 0.0f, 26.0f};
constexpr glm::vec3 kPortalEnd{0.0f, 0.0f, 26.0f};
constexpr glm::vec3 kArena{0.0f, 1.0f, -20.0f};

TEST_F(FlowTest, StageOneToTwoKeepsTheRunAndItsCounters) {
    ASSERT_TRUE(LoadMain(1));
    engine::GameObject* playerObject = player();
    game::MonsterManager* manager = monsters();
    game::PVEBattleManager* battle = bm();
    ASSERT_TRUE(playerObject && manager && battle);
    EXPECT_EQ(battle->gameObject()->name, "PVEBattleManager");
    EXPECT_FALSE(battle->onPlaying);
    EXPECT_TRUE(engine::GameObject::Find("_SlowMotion"));
    auto* music = engine::GameObject::Find("InGameBGM")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music->clip);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip->name.rfind("Sound/BGM/Battle", 0), 0u);
    // Placed on one of the two spawn marks (the body settles on the floor there), at full health.
    const glm::vec3 at = playerObject->transform()->position();
    EXPECT_NEAR(std::abs(at.x), 4.0f, 0.01f) << at.x;
    EXPECT_NEAR(at.z, -26.0f, 0.01f);
    auto* body = playerObject->GetComponent<game::Player>();
    EXPECT_EQ(body->health(), game::UserInfo::instance().nowMaxHP);
    EXPECT_GT(body->health(), 0);
    EXPECT_EQ(body->unitId, -1);

    // Stage 1's monsters would kill a player who never fights back before the clock runs out.
    battle->godMode = true;

    // The splash plays out and starts the battle with the stage's start message.
    RunFor(2.5);
    EXPECT_TRUE(battle->onPlaying);
    EXPECT_FALSE(music->clip->samplesReady());  // a headless run times the music without making it
    EXPECT_EQ(splash()->explainKey, "StartText0");
    EXPECT_EQ(manager->spawnStarts, 1);
    EXPECT_FALSE(splash()->touchBlock->activeSelf());
    // The monsters come for the player, who has nothing to fight back with here: they must
    // not end the stage before its clock does.
    body->SetupHealth(1000000);

    // The clock runs its 60 seconds down and opens the exits of an early stage.
    BattleManager::killMonsterCount = 5;
    BattleManager::totalGetGold = 123;
    game::InGameUIBase* hud = game::InGameUIBase::Of(info()->inGameUIBase);
    EXPECT_EQ(hud->nowStageTime, 60);
    // Nobody shoots back here: the player outlasts the monsters' strikes until the clock runs out.
    body->SetupHealth(1000000);
    // A tick comes on the first frame after a full second, so 60 ticks take a little longer.
    RunFor(58.0, 1.0 / 30.0);
    EXPECT_FALSE(battle->activePortal);
    RunFor(8.0, 1.0 / 30.0);
    EXPECT_TRUE(battle->activePortal);
    EXPECT_FALSE(battle->onPlaying);
    EXPECT_EQ(hud->timeText, "00:00");
    game::BattleManagerInfo* refs = info();
    EXPECT_TRUE(refs->portal->activeSelf());
    EXPECT_TRUE(refs->portalOut->activeSelf());
    EXPECT_FALSE(refs->portalEnd->activeSelf());
    EXPECT_TRUE(refs->lavaTrap->activeSelf());
    EXPECT_TRUE(refs->fadeEnd->activeSelf());
    EXPECT_FALSE(refs->deadZone->activeSelf());
    EXPECT_FALSE(refs->doorClose1->activeSelf());
    EXPECT_FALSE(refs->doorClose2->activeSelf());
    EXPECT_EQ(splash()->explainKey, "Msg_OpenPortalFirst");
    const int playTime = BattleManager::totalPlayTime;
    EXPECT_GE(playTime, 60);

    // Into the next-stage portal: input stops, the cover fades out, then the stage moves on.
    // The player's automatic kick may have felled a monster meanwhile.
    const int kills = BattleManager::killMonsterCount;
    EXPECT_GE(kills, 5);
    MovePlayer(kPortal);
    EXPECT_TRUE(hud->onDeadPlayer);
    EXPECT_FALSE(refs->deadZoneCOL->activeSelf());
    EXPECT_EQ(manager->resets, 1);
    auto* fade = engine::GameObject::FindWithTag("SceneFade")->GetComponent<game::SceneFadeInOut>();
    EXPECT_TRUE(fade->coverShown);
    EXPECT_EQ(Stage::nowStageGrade, 1);
    RunFor(2.5);

    // Grade 2 reloaded with the same run: objects, counters and pools kept, stage gold added.
    ASSERT_TRUE(WaitForLoad());
    EXPECT_EQ(Stage::nowStageGrade, 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
    EXPECT_EQ(game::TorvaneSceneManager::PreviousScene, "Main");
    EXPECT_EQ(player(), playerObject);
    EXPECT_TRUE(playerObject->activeSelf());
    EXPECT_EQ(monsters(), manager);
    EXPECT_EQ(bm(), battle);
    EXPECT_EQ(manager->poolBuilds, 1);
    EXPECT_EQ(manager->itemPoolBuilds, 1);
    EXPECT_EQ(manager->resets, 2);  // the load takes every monster back once more
    EXPECT_EQ(BattleManager::killMonsterCount, kills);
    EXPECT_EQ(BattleManager::totalGetGold, 123 + 1000);
    EXPECT_EQ(BattleManager::totalPlayTime, playTime);
    EXPECT_EQ(StoredLastOpenStage(), 2);
    EXPECT_EQ(body->health(), game::UserInfo::instance().nowMaxHP);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // The fresh scene's exits are closed again and the new splash leads into grade 2.
    EXPECT_FALSE(info()->portal->activeSelf());
    EXPECT_FALSE(battle->onPlaying);
    for (int i = 0; i < 200 && !battle->onPlaying; ++i) Step();
    EXPECT_TRUE(battle->onPlaying);
    EXPECT_EQ(game::InGameUIBase::Of(info()->inGameUIBase)->nowStageTime, Stage::nowStageRow->limit_time());
    EXPECT_EQ(InGameResultPopup::shownCount, 0);
}

TEST_F(FlowTest, ExitPortalEndsTheRunOnceAndUnlocksTheNextStage) {
    ASSERT_TRUE(LoadMain(7));
    RunFor(2.5);
    bm()->EndStage();
    EXPECT_TRUE(info()->deadZone->activeSelf());
    EXPECT_EQ(splash()->explainKey, "Msg_OpenPortal2nd");

    MovePlayer(kPortalOut);
    ASSERT_TRUE(ResultPopup());
    EXPECT_EQ(ResultPopup()->type, InGameResultPopup::Type::PortalOut);
    EXPECT_GE(StoredLastOpenStage(), 8);
    EXPECT_EQ(Stage::nowStageGrade, 7);
    EXPECT_EQ(BattleManager::totalGetGold, 2400);
    // Out and back in: the exit has been used.
    MovePlayer(kArena);
    MovePlayer(kPortalOut);
    RunFor(3.0);
    EXPECT_EQ(InGameResultPopup::shownCount, 1);
    EXPECT_EQ(Stage::nowStageGrade, 7);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
}

TEST_F(FlowTest, FinalPortalUnlocksEndlessAndGrantsNoBox) {
    game::UserInfo::instance().SaveLuckyBoxToLocal(2);
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 100);
    ASSERT_TRUE(LoadMain(100));
    RunFor(2.5);
    bm()->EndStage();
    game::BattleManagerInfo* refs = info();
    EXPECT_FALSE(refs->portal->activeSelf());
    EXPECT_FALSE(refs->portalOut->activeSelf());
    EXPECT_TRUE(refs->portalEnd->activeSelf());
    EXPECT_EQ(splash()->explainKey, "Msg_Torvane");

    MovePlayer(kPortalEnd);
    ASSERT_TRUE(ResultPopup());
    EXPECT_EQ(ResultPopup()->type, InGameResultPopup::Type::AllStageClear);
    EXPECT_EQ(StoredLastOpenStage(), 101);
    EXPECT_EQ(game::UserInfo::instance().LuckyBox(), 2);
    EXPECT_FALSE(game::PopupManager::instance->GetPopup("Popup MessageBoxIMG"));
    EXPECT_EQ(Stage::nowStageGrade, 100);
}

TEST_F(FlowTest, DeadZoneEndsTheRunAsADeathOnce) {
    ASSERT_TRUE(LoadMain(6));
    RunFor(2.5);
    bm()->EndStage();
    EXPECT_TRUE(info()->deadZone->activeSelf());

    MovePlayer({0.0f, -6.0f, 0.0f});
    ASSERT_TRUE(ResultPopup());
    EXPECT_EQ(ResultPopup()->type, InGameResultPopup::Type::PlayerDead);
    EXPECT_TRUE(player()->GetComponent<game::Player>()->isDead());
    EXPECT_FALSE(bm()->onPlaying);
    MovePlayer(kArena);
    MovePlayer({0.0f, -6.0f, 0.0f});
    EXPECT_EQ(InGameResultPopup::shownCount, 1);

    // A first run's end is reported once, with the stage and the cause.
    std::vector<nlohmann::json> ends;
    for (auto& e : AnalyticsEvents())
        if (e["category"] == "NewUser" || e["name"] == "StageEndState") ends.push_back(e);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["name"], "LastStage");
    EXPECT_EQ(ends[0]["param1"], "6");
    EXPECT_EQ(ends[0]["param2"], "DeadZone");
}

TEST_F(FlowTest, RetryAfterTheRunEndedStartsANewRun) {
    ASSERT_TRUE(LoadMain(3));
    BattleManager::killMonsterCount = 9;
    bm()->ClearPlayerAndMonster();
    Step();
    EXPECT_FALSE(monsters());
    EXPECT_FALSE(game::PVEBattleManager::instance());

    ASSERT_TRUE(LoadMain(3));
    EXPECT_TRUE(monsters());
    EXPECT_EQ(monsters()->poolBuilds, 1);
    EXPECT_EQ(BattleManager::killMonsterCount, 0);
    EXPECT_EQ(Stage::nowStageGrade, 3);
}

// A retry ends the run and loads "Main" in one click, which arrives between frames: the load
// then comes before the run's objects are gone, and must still start a new run.
TEST_F(FlowTest, RetryInTheClickThatEndedTheRunStartsANewRun) {
    ASSERT_TRUE(LoadMain(3));
    RunFor(2.5);
    BattleManager::killMonsterCount = 9;
    bm()->ClearPlayerAndMonster();
    game::TorvaneSceneManager::LoadSceneAsync("Main");
    game::GameInitializer* init = WaitForLoad();
    ASSERT_TRUE(init);
    EXPECT_TRUE(init->isFirstStage);
    ASSERT_TRUE(monsters() && bm() && player());
    EXPECT_EQ(monsters()->poolBuilds, 1);
    EXPECT_EQ(BattleManager::killMonsterCount, 0);
    EXPECT_EQ(Stage::nowStageGrade, 3);
    RunFor(2.5);
    EXPECT_TRUE(bm()->onPlaying);
    EXPECT_EQ(monsters()->spawnStarts, 1);
}

TEST_F(FlowTest, ARunStartsWithTheStoredLastOpenStage) {
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, 37);
    ASSERT_TRUE(LoadMain(12));
    EXPECT_EQ(game::UserInfo::instance().lastOpenStage, 37);
}

TEST_F(FlowTest, LoadingIndicatorStaysUpThreeSecondsOnAFirstLoadOnly) {
    game::TorvaneSceneManager::LoadSceneAsync("Main");
    Step();
    auto* popups = game::PopupManager::instance;
    ASSERT_TRUE(popups);
    const float shownAt = engine::Time::realtimeSinceStartup;
    while (popups->GetPopup("Popup LoadingIndicator")) Step();
    EXPECT_GE(engine::Time::realtimeSinceStartup - shownAt, game::GameInitializer::LoadingMinTime - 0.02f);
    EXPECT_LT(engine::Time::realtimeSinceStartup - shownAt, game::GameInitializer::LoadingMinTime + 0.1f);

    // The next stage of the run shows none.
    game::TorvaneSceneManager::LoadSceneAsync("Main");
    Step(1.0 / 60.0, 2);
    EXPECT_FALSE(game::PopupManager::instance->GetPopup("Popup LoadingIndicator"));
}

struct ModeCase {
    int grade;
    const char* managerName;
    const char* playMode;
    bool endlessItems;
    friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << "grade " << c.grade; }
};

class FlowModeTest : public FlowTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FlowModeTest, ManagerAndPlayModeFollowTheGrade) {
    const ModeCase c = GetParam();
    ASSERT_TRUE(LoadMain(c.grade));
    EXPECT_EQ(bm()->gameObject()->name, c.managerName);
    EXPECT_EQ(monsters()->lastItemPoolEndless, c.endlessItems);
    Step();
    auto events = AnalyticsEvents();
    auto mode = std::find_if(events.begin(), events.end(), [](auto& e) { return e["name"] == "PlayMode"; });
    ASSERT_NE(mode, events.end());
    EXPECT_EQ((*mode)["param1"], c.playMode);
    EXPECT_EQ(Stage::nowStageRow->grade(), std::min(c.grade, 101));
}

INSTANTIATE_TEST_SUITE_P(Grades, FlowModeTest,
                         ::testing::Values(ModeCase{100, "PVEBattleManager", "Normal", false},
                                           ModeCase{101, "EndlessBattleManager", "Endless", true}),
                         [](const auto& info) { return "Grade" + std::to_string(info.param.grade); });

}  // namespace
}  // namespace flow_test
