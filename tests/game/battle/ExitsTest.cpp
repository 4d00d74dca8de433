/*
 * Walks a player into the exits of a stage (the portal to the next stage, the exit portal and the
 * dead zone) and checks what each one sets off. The fixture builds a stage manager that logs its
 * calls, a result popup and a monster manager that merely count messages, a transparent fade and a
 * player of 100 health. Most tests call Enter directly on the exit; the last one lets the physics
 * step deliver it. The order of the logged calls is part of what is checked, since clearing,
 * opening endless mode and asking for the box depend on each other.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/DeadZone.h"
#include "game/battle/InGameResultPopup.h"
#include "game/battle/Portal.h"
#include "game/battle/PortalOut.h"
#include "game/common/SceneFadeInOut.h"
#include "game/flow/Stage.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingBattleManager.h"

namespace {

using battle_test::RecordingBattleManager;
using battle_test::TestPlayer;
using engine::GameObject;
using Strings = std::vector<std::string>;

// Stands in for the result popup and the monster manager: both only record what they are told.
class Recorder : public engine::Behaviour {
public:
    // Static because the popup instance is created from its prefab inside the code under test, so
    // the test holds no pointer to it. The values outlive the object and must be cleared in SetUp.
    static inline std::vector<int> popups;
    static inline int monsterResets = 0;
    void Setup(int type) { popups.push_back(type); }
    void ResetAllMonster() { ++monsterResets; }
    const engine::MessageTable* Messages() const override {
        // The exits address these objects by message name, so a method left out of this table
        // would not be recorded when its name is sent.
        static const auto table = engine::MessageTable::Of<Recorder>(
            {{"Setup", &Recorder::Setup}, {"ResetAllMonster", &Recorder::ResetAllMonster}});
        return &table;
    }
};

class ExitsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::popups.clear();
        Recorder::monsterResets = 0;
        engine::Resources::Register<engine::Prefab>("Study_Prefabs/InGameResultPopup", [] {
            return std::make_shared<engine::Prefab>("InGameResultPopup",
                                                    [](GameObject& g) { g.AddComponent<Recorder>(); });
        });
        game::UserInfo::ResetInstanceForTest();
        // An empty scene under the name the game loads; the tests read the active scene's name to
        // tell whether a load took place.
        engine::SceneManager::Register("Main", [] {});
        // The stage battle manager outlives the stage scene, as in a run.
        GameObject* manager = GameObject::Create("PVEBattleManager");
        engine::DontDestroyOnLoad(manager);
        bm = manager->AddComponent<RecordingBattleManager>();
        bm->onPlaying = true;
        bm->deadZoneCOL = GameObject::Create("DeadZoneCOL");
        auto* mm = GameObject::Create("_MonsterManager");
        mm->tag = "DontDestroy";
        mm->AddComponent<Recorder>();
        auto* cover = GameObject::Create("SceneFade");
        cover->tag = "SceneFade";
        fade = cover->AddComponent<game::SceneFadeInOut>();
        // The fade starts clear and with its cover off, so a later coverShown can come only from
        // the exit being tested.
        fade->color = glm::vec4(0.0f);
        fade->coverShown = false;
        player = GameObject::Create("Player");
        player->tag = "Player";
        unit = player->AddComponent<TestPlayer>();
        unit->unitId = -1;
        unit->SetupHealth(100);
        bm->Field(player);
    }
    void TearDown() override { EngineTest::TearDown(); }
    // The fallback is 1, so a key that was never written reads as stage 1 being the last one open.
    static int Stored() { return game::SecurityPlayerPrefs::GetInt(game::PrefsKey::LastOpenStage, 1); }
    void ExpectStageClosed() {
        EXPECT_FALSE(bm->onPlaying);
        EXPECT_FALSE(bm->deadZoneCOL->activeSelf());
        // Exactly one reset: a second pass through an exit that closed the stage again would make
        // this 2.
        EXPECT_EQ(Recorder::monsterResets, 1);
    }

    // Raw pointers refilled by SetUp and not owned here. Of the four objects, bm's alone is kept
    // across a scene load, so the others must not be touched after a test has run the game into
    // "Main".
    RecordingBattleManager* bm = nullptr;
    game::SceneFadeInOut* fade = nullptr;
    GameObject* player = nullptr;
    TestPlayer* unit = nullptr;
};

TEST_F(ExitsTest, NextStagePortalFadesOutAndTheFadeAsksForTheLuckyBox) {
    game::Stage::nowStageGrade = 7;
    auto* portal = GameObject::Create("Portal")->AddComponent<game::Portal>();
    portal->Enter(*player);
    // The second entry must be ignored; the log below still holds a single BlockToPlayerAction.
    portal->Enter(*player);
    EXPECT_EQ(bm->calls, Strings{"BlockToPlayerAction"});
    ExpectStageClosed();
    EXPECT_TRUE(fade->coverShown);
    // Long enough for the fade to finish. The box request and the clearing belong to its end,
    // which is why they are missing from the log checked before this wait.
    RunFor(3.0);
    // No box at grade 7: the stage is cleared at once and the next one loads.
    EXPECT_EQ(bm->calls, (Strings{"BlockToPlayerAction", "GetLuckyBox(false)", "SetClearNowStage(true)"}));
    EXPECT_TRUE(Recorder::popups.empty());
    EXPECT_EQ(game::Stage::nowStageGrade, 8);
    // The stored stage moves on together with the current grade, from 7 to 8.
    EXPECT_EQ(Stored(), 8);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
}

TEST_F(ExitsTest, FinalPortalOpensEndlessModeAndShowsAllStageClear) {
    game::Stage::nowStageGrade = 100;
    GameObject::Create("Portal")->AddComponent<game::Portal>()->Enter(*player);
    // OpenEndlessMode has to come before GetLuckyBox, because the box rule looks at what is
    // already open.
    EXPECT_EQ(bm->calls,
              (Strings{"BlockToPlayerAction", "OpenEndlessMode", "GetLuckyBox(true)", "SetClearNowStage(false)"}));
    EXPECT_EQ(Recorder::popups, std::vector<int>{int(game::InGameResultPopup::Type::AllStageClear)});
    ExpectStageClosed();
    EXPECT_FALSE(fade->coverShown);
    // The endless mode is open before the box rule is asked, so the last stage gives none.
    EXPECT_EQ(Stored(), 101);
    EXPECT_EQ(game::UserInfo::instance().LuckyBox(), 0);
    EXPECT_EQ(game::Stage::nowStageGrade, 100);
    // One frame lets a pending scene load happen; the final portal must not have asked for one, as
    // the player stays at the popup.
    Step();
    EXPECT_NE(engine::SceneManager::GetActiveScene().name, "Main");
}

TEST_F(ExitsTest, ExitPortalEndsTheStageOnlyOnce) {
    auto* out = GameObject::Create("PortalOut")->AddComponent<game::PortalOut>();
    out->Enter(*player);
    out->Enter(*player);
    EXPECT_TRUE(out->onEnter);
    // Unlike the stage portal, this exit asks for the box itself, at once and before it blocks the
    // player, instead of leaving that to the fade.
    EXPECT_EQ(bm->calls, (Strings{"GetLuckyBox(true)", "BlockToPlayerAction", "SetClearNowStage(false)"}));
    EXPECT_EQ(Recorder::popups, std::vector<int>{int(game::InGameResultPopup::Type::PortalOut)});
    ExpectStageClosed();
    // The next stage is open, but a retry replays this one.
    EXPECT_EQ(game::Stage::nowStageGrade, 1);
    EXPECT_EQ(Stored(), 2);
    Step();
    EXPECT_NE(engine::SceneManager::GetActiveScene().name, "Main");
}

TEST_F(ExitsTest, OnlyTheObjectNamedPlayerTakesAPortal) {
    auto* other = GameObject::Create("Monster");
    // The tag is right and the name is wrong, so this shows that the tag alone does not open
    // either portal.
    other->tag = "Player";
    GameObject::Create("Portal")->AddComponent<game::Portal>()->Enter(*other);
    GameObject::Create("PortalOut")->AddComponent<game::PortalOut>()->Enter(*other);
    EXPECT_TRUE(bm->calls.empty());
    EXPECT_TRUE(bm->onPlaying);
    EXPECT_EQ(Recorder::monsterResets, 0);
}

TEST_F(ExitsTest, DeadZoneKillsOnceEvenThroughAShield) {
    auto* zone = GameObject::Create("DeadZone")->AddComponent<game::DeadZone>();
    // The reverse of the portals' rule: here the name is right but the tag is not set, and the
    // dead zone must not react.
    auto* untagged = GameObject::Create("Player");
    zone->Enter(*untagged);
    EXPECT_EQ(bm->stopPlays, 0);

    unit->SetupShield(10);
    auto* foot = GameObject::Create("Foot", player->transform());
    foot->tag = "Player";
    zone->Enter(*foot);  // the player is found above the entering collider
    // A second collider of the same player arrives after the foot; stopPlays staying at 1 shows
    // that the zone acts once.
    zone->Enter(*player);
    EXPECT_TRUE(zone->entered);
    EXPECT_EQ(bm->stopPlays, 1);
    EXPECT_FALSE(bm->onPlaying);
    EXPECT_EQ(unit->shieldHealth(), 0);
    EXPECT_EQ(unit->health(), 100);  // the shield took it; the run ends all the same
}

TEST_F(ExitsTest, DeadZoneTakesTheWholeHealthWithoutAShield) {
    auto* zone = GameObject::Create("DeadZone")->AddComponent<game::DeadZone>();
    zone->Enter(*player);
    // With no shield to absorb it, the same blow empties the 100 health and the player really
    // dies.
    EXPECT_TRUE(unit->isDead());
    EXPECT_EQ(bm->stopPlays, 1);
}

// The same exits, reached through trigger colliders instead of direct Enter calls, which proves
// that the volumes are wired to them.
TEST_F(ExitsTest, TriggerVolumesReactToThePlayerWalkingIn) {
    auto* exitObj = GameObject::Create("PortalOut");
    exitObj->transform()->SetPosition({0, 1, 0});
    exitObj->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* out = exitObj->AddComponent<game::PortalOut>();
    auto* pit = GameObject::Create("DeadZone");
    pit->transform()->SetPosition({0, -10, 0});
    auto* pitBox = pit->AddComponent<engine::BoxCollider>();
    pitBox->isTrigger = true;
    // Wide and flat, centred ten units below the exit, so the player cannot touch both volumes at
    // the same time.
    pitBox->size = {10, 1, 10};
    auto* zone = pit->AddComponent<game::DeadZone>();

    player->transform()->SetPosition({0, 1, -5});
    auto* body = player->AddComponent<engine::CapsuleCollider>();
    body->radius = 0.4f;
    body->height = 1.8f;
    auto* rb = player->AddComponent<engine::Rigidbody>();
    // Without gravity the body stays where the test puts it, and each overlap comes from a chosen
    // position.
    rb->useGravity = false;
    // Physics needs steps to notice an overlap. At z = -5 the player is still clear of the exit,
    // so nothing may fire.
    Step(0.02, 3);
    EXPECT_FALSE(out->onEnter);

    player->transform()->SetPosition({0, 1, 0});
    Step(0.02, 3);
    EXPECT_TRUE(out->onEnter);
    EXPECT_EQ(Recorder::popups.size(), 1u);

    player->transform()->SetPosition({0, -10, 0});
    Step(0.02, 3);
    EXPECT_TRUE(zone->entered);
    EXPECT_EQ(bm->stopPlays, 1);
    // The body is still free right after the fall into the zone; the freeze comes later, within
    // the two seconds run below.
    EXPECT_EQ(rb->constraints, engine::RigidbodyConstraints::None);
    RunFor(2.0, 0.02);
    EXPECT_EQ(rb->constraints, engine::RigidbodyConstraints::FreezeAll);
}

}  // namespace
