#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "game/battle/BattleManagerInfo.h"
#include "game/battle/PVEBattleManager.h"
#include "game/data/DataTable.h"
#include "game/flow/Stage.h"
#include "game/hud/InGameUIBase.h"
#include "game/hud/PlayAllTween.h"
#include "game/units/Player.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using game::InGameUIBase;
using game::Stage;

// A HUD with its time label, a live player and a playing stage battle manager.
class StageClockTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Stage::Setup(1);
        Stage::nowStageRow = game::DataTable::GetTable<game::DataTableStage>()->GetRowByGrade(1);
        player = GameObject::Create("Player")->AddComponent<game::Player>();
        player->SetupHealth(100, true);
        bm = GameObject::Create("PVEBattleManager")->AddComponent<game::PVEBattleManager>();
        bm->Reset();
        GameObject* root = GameObject::Create("HUD");
        GameObject* info = GameObject::Create("InfoPanel", root->transform());
        GameObject* grade = GameObject::Create("StageGrade", info->transform());
        label = GameObject::Create("TimeCount", grade->transform())->AddComponent<engine::UILabel>();
        hud = root->AddComponent<InGameUIBase>();
        hud->infoPanel = info;
        warning = label->gameObject()->AddComponent<engine::TweenScale>();
        warning->SetEnabled(false);
        hud->timeCountTween = GameObject::Create("Warning", root->transform())->AddComponent<game::PlayAllTween>();
        hud->timeCountTween->tweens.push_back(warning);
        hud->SetPlayerInfo(nullptr, player);
        auto* refs = GameObject::Create("Info")->AddComponent<game::BattleManagerInfo>();
        refs->inGameUIBase = hud;
        bm->Setup(*refs);
    }
    void TearDown() override {
        Stage::nowStageRow = nullptr;
        EngineTest::TearDown();
    }
    // Runs whole seconds and collects what the label showed.
    std::vector<std::string> Shown(double seconds) {
        std::vector<std::string> out;
        for (double t = 0; t < seconds; t += 0.05) {
            Step(0.05);
            if (out.empty() || out.back() != label->text()) out.push_back(label->text());
        }
        return out;
    }

    game::Player* player = nullptr;
    game::PVEBattleManager* bm = nullptr;
    engine::UILabel* label = nullptr;
    InGameUIBase* hud = nullptr;
    engine::TweenScale* warning = nullptr;
};

TEST_F(StageClockTest, CountsDownAndEndsTheStageOnZero) {
    EXPECT_EQ(hud->timeLabel, label);
    bm->ActiveMonsterManager();
    EXPECT_EQ(hud->nowStageTime, 60);  // the stage row's limit
    hud->nowStageTime = 10;
    const int playTime = game::BattleManager::totalPlayTime;
    Step(0.05, 20);
    EXPECT_EQ(label->text(), "");  // nothing before the first full second
    std::vector<std::string> shown;
    bool warnedAtFive = false;
    for (int i = 0; i < 210; ++i) {
        Step(0.05);
        if (shown.empty() || shown.back() != label->text()) {
            shown.push_back(label->text());
            // The warning starts on the tick that shows five seconds, not before.
            if (label->text() == "00:06") {
                EXPECT_FALSE(warning->enabled());
            }
            if (label->text() == "00:05") warnedAtFive = warning->enabled();
        }
    }
    EXPECT_TRUE(warnedAtFive);
    EXPECT_EQ(shown.front(), "00:10");
    EXPECT_EQ(shown.back(), "00:00");
    EXPECT_EQ(shown.size(), 11u);
    EXPECT_TRUE(bm->activePortal);
    EXPECT_FALSE(bm->onPlaying);
    EXPECT_EQ(game::BattleManager::totalPlayTime, playTime + 11);
    // Stopped: no further ticks, no second stage end.
    bm->activePortal = false;
    Step(0.05, 60);
    EXPECT_EQ(label->text(), "00:00");
    EXPECT_FALSE(bm->activePortal);
}

// Limits of a minute or more read as minutes and seconds.
TEST_F(StageClockTest, LongLimitsShowMinutesAndSeconds) {
    bm->ActiveMonsterManager();
    for (auto [count, text] : {std::pair{92, "01:32"}, {150, "02:30"}, {60, "01:00"}, {59, "00:59"}}) {
        hud->nowStageTime = count;
        Shown(1.05);
        EXPECT_EQ(label->text(), text) << count;
    }
    EXPECT_TRUE(bm->onPlaying);
}

TEST_F(StageClockTest, StopsWhileTheGameIsFrozenOrThePlayerIsDown) {
    bm->ActiveMonsterManager();
    engine::Time::timeScale = 0.0f;
    Step(0.05, 60);
    EXPECT_EQ(hud->nowStageTime, 60);
    engine::Time::timeScale = 1.0f;
    hud->BlockToPlayerAction();
    Step(0.05, 60);
    EXPECT_EQ(hud->nowStageTime, 60);
}

// The run's player is destroyed with the run while the battle scene and its HUD may stay (the
// stage list opened over the result popup): the clock stops instead of reading the lost player.
TEST_F(StageClockTest, StopsWhenTheRunsPlayerIsGone) {
    bm->ActiveMonsterManager();
    Step(0.05, 30);
    const int left = hud->nowStageTime;
    engine::Object::Destroy(player->gameObject());
    Step(0.05, 60);
    EXPECT_EQ(hud->nowStageTime, left);
}

TEST_F(StageClockTest, EndlessClockCountsUpInMinutes) {
    Stage::nowStageGrade = 101;
    bm->ActiveMonsterManager();
    EXPECT_EQ(hud->nowStageTime, 0);
    auto shown = Shown(2.5);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "00:00", "00:01"}));
    hud->nowStageTime = 65;
    Shown(1.1);
    EXPECT_EQ(label->text(), "01:05");
    EXPECT_TRUE(bm->onPlaying);
}

}  // namespace
