/*
 * Drives the scene cover and the effect pitch on a small hand-built scene instead of a full stage.
 * The set-up puts in place a cover, a recording battle manager and an empty "Main" scene. A test
 * then starts a fade, lets time run and reads the cover's alpha, its coverShown flag and the count
 * of finished fade-ins. The fade-out test follows control further, from the cover to the battle
 * manager and on to the next grade.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "game/common/SceneFadeInOut.h"
#include "game/common/SceneSoundManager.h"
#include "game/flow/Stage.h"
#include "game/persistence/UserInfo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingBattleManager.h"

namespace {

using game::SceneFadeInOut;

class SceneFadeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("SceneFade");
        go->tag = "SceneFade";
        engine::DontDestroyOnLoad(go);  // still here to be read once the next stage has loaded
        fade = go->AddComponent<SceneFadeInOut>();
        fade->onFinishedFadeIn = [this] { ++fadeInsDone; };
        // The singleton and the static grade are shared by the whole test process, so each test
        // begins from known values.
        game::UserInfo::ResetInstanceForTest();
        game::Stage::nowStageGrade = 3;
        engine::SceneManager::Register("Main", [] {});
        // The stage battle manager outlives the stage scene, as in a run.
        engine::GameObject* manager = engine::GameObject::Create("PVEBattleManager");
        engine::DontDestroyOnLoad(manager);
        bm = manager->AddComponent<battle_test::RecordingBattleManager>();
    }
    void TearDown() override {
        game::Stage::nowStageGrade = 1;
        EngineTest::TearDown();
    }
    SceneFadeInOut* fade = nullptr;
    battle_test::RecordingBattleManager* bm = nullptr;
    int fadeInsDone = 0;
};

TEST_F(SceneFadeTest, FadeInFromOpaqueTakesThirtyNineSteps) {
    fade->StartFadeIn();  // first step at once, then one every 0.05 s
    // The alpha shrinks by a factor, not a fixed amount: at 0.925 per step, 38 steps leave about
    // 0.052 and the 39th about 0.048, which falls below the 0.05 limit and ends the fade.
    RunFor(1.85, 0.01);   // 37 more steps
    EXPECT_EQ(fadeInsDone, 0);
    EXPECT_GT(fade->color.a, 0.05f);
    EXPECT_TRUE(fade->coverShown);
    RunFor(0.1, 0.01);
    EXPECT_EQ(fadeInsDone, 1);
    EXPECT_EQ(fade->color, glm::vec4(0.0f));
    EXPECT_FALSE(fade->coverShown);
    // A further second shows that the finished callback does not fire again.
    RunFor(1.0);
    EXPECT_EQ(fadeInsDone, 1);
}

TEST_F(SceneFadeTest, FadeInOnAClearCoverEndsAtItsFirstStep) {
    fade->color = glm::vec4(0.0f);
    // No time runs here: the callback has to come from inside StartFadeIn itself.
    fade->StartFadeIn();
    EXPECT_EQ(fadeInsDone, 1);
    EXPECT_FALSE(fade->coverShown);
}

TEST_F(SceneFadeTest, FadeOutHandsOverToTheLuckyBoxOnceAndNeverWhileTimeIsFrozen) {
    fade->color = glm::vec4(0.0f);
    fade->coverShown = false;
    engine::Time::timeScale = 0.0f;
    fade->EndScene();
    EXPECT_TRUE(fade->coverShown);
    RunFor(10.0);
    EXPECT_TRUE(bm->luckyBoxCalls.empty());
    // Not exactly zero, because EndScene takes its first step at once; the later steps wait on
    // scaled time.
    EXPECT_LT(fade->color.a, 0.1f);

    engine::Time::timeScale = 1.0f;
    RunFor(3.0);
    ASSERT_EQ(bm->luckyBoxCalls.size(), 1u);
    EXPECT_FALSE(bm->luckyBoxCalls[0]);
    // No box at grade 3: the manager moves straight on to the next stage.
    EXPECT_EQ(game::Stage::nowStageGrade, 4);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
    EXPECT_GE(fade->color.a, 0.95f);
}

TEST_F(SceneFadeTest, PitchChangesSmallerThanAHundredthAreIgnored) {
    auto* sound = engine::GameObject::Create("Sound")->AddComponent<game::SceneSoundManager>();
    EXPECT_TRUE(game::SceneSoundManager::isReady);
    EXPECT_EQ(game::SceneSoundManager::instance(), sound);
    sound->SetEffectPitch(0.5f);
    sound->SetEffectPitch(0.505f);
    // 0.505 is only 0.005 away from 0.5 and is dropped, while 0.52 is 0.02 away and is taken.
    EXPECT_FLOAT_EQ(sound->pitchEffect, 0.5f);
    sound->SetEffectPitch(0.52f);
    EXPECT_FLOAT_EQ(sound->pitchEffect, 0.52f);
    // Back to normal always lands, however small the last step.
    sound->SetEffectPitch(0.995f);
    sound->SetEffectPitch(1.0f);
    EXPECT_FLOAT_EQ(sound->pitchEffect, 1.0f);
}

TEST_F(SceneFadeTest, TheCoverSpriteCarriesTheFade) {
    auto* go = engine::GameObject::Create("Cover");
    auto* sprite = go->AddComponent<engine::UISprite>();
    sprite->color = {1, 1, 1, 1};
    auto* cover = go->AddComponent<SceneFadeInOut>();
    cover->StartFadeIn();
    EXPECT_EQ(cover->sprite, sprite);
    EXPECT_NEAR(sprite->color.a, 0.925f, 1e-5f);
    RunFor(2.5);
    EXPECT_EQ(sprite->color, glm::vec4(0.0f));
    EXPECT_FALSE(sprite->enabled());
    cover->EndScene();
    EXPECT_TRUE(sprite->enabled());
    // Read before any frame has run, so this is the alpha of the immediate first step.
    EXPECT_GT(sprite->color.a, 0.0f);
}

}  // namespace
