/*
 * Loads the battle scene for flow tests and gives them its live objects. A test calls LoadMain, or
 * requests the scene itself and then calls WaitForLoad, which steps frames until the
 * GameInitializer reports that it is loaded. The static accessors look their object up on each
 * call instead of keeping a pointer, so they stay usable after a scene change.
 */
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/RegisterAll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "game/battle/BattleManagerInfo.h"
#include "game/battle/InGameResultPopup.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/flow/GameInitializer.h"
#include "game/common/SplashControl.h"
#include "game/flow/Stage.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"
#include "game/units/Player.h"
#include "tests/support/EngineTest.h"

namespace flow_test {

// The shipped battle scene on the manual clock, with a fresh profile.
class FlowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // These singletons and static values outlive a single test, so they are reset here to keep
        // one test's progress out of the next.
        game::UserInfo::ResetInstanceForTest();
        game::BalanceManager::ResetInstanceForTest();
        game::Stage::Setup(1);
        game::InGameResultPopup::shownCount = 0;
        engine::Time::timeScale = 1.0f;
        content::RegisterAll();
    }
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        EngineTest::TearDown();
    }

    // Loads "Main" at `grade` and runs until the start splash is up.
    game::GameInitializer* LoadMain(int grade) {
        // The grade is set before the load is requested, so that the scene starts with it.
        game::Stage::nowStageGrade = grade;
        game::TorvaneSceneManager::LoadSceneAsync("Main");
        return WaitForLoad();
    }
    game::GameInitializer* WaitForLoad() {
        Step();  // the load itself completes at the start of the next frame
        // Gives up after 600 frames with a recorded failure and null; that failure does not stop
        // the test, so callers should assert on the result.
        for (int i = 0; i < 600; ++i) {
            auto* init = engine::FindObjectOfType<game::GameInitializer>();
            if (init && init->loaded) return init;
            Step();
        }
        ADD_FAILURE() << "Main did not finish loading";
        return nullptr;
    }

    static game::PVEBattleManager* bm() { return game::PVEBattleManager::instance(); }
    static game::BattleManagerInfo* info() { return engine::FindObjectOfType<game::BattleManagerInfo>(true); }
    static game::SplashControl* splash() { return info()->splash; }
    static engine::GameObject* player() { return engine::GameObject::Find("Player"); }
    static game::MonsterManager* monsters() { return game::GameInitializer::monsterManager.Get(); }

    // Moves the player's body to `at` and lets the physics step see it.
    void MovePlayer(glm::vec3 at) {
        player()->transform()->SetPosition(at);
        Step(0.02, 5);
    }

    static std::vector<nlohmann::json> AnalyticsEvents() {
        std::vector<nlohmann::json> out;
        std::ifstream in(engine::Analytics::FilePath());
        // The file holds one JSON value per line. A missing file gives an empty list, while a
        // malformed line makes parse throw.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

}  // namespace flow_test
