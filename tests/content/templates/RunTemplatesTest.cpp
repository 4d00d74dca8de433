#include <gtest/gtest.h>

#include "content/templates/RunTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UITweener.h"
#include "game/battle/SpawnPoint.h"
#include "tests/support/EngineTest.h"

namespace {

class RunTemplatesTest : public testing_support::EngineTest {};

// The battle's start replays every spawn point's tween, which shows where monsters will come from.
TEST_F(RunTemplatesTest, EverySpawnPointCarriesAVisibleMarkerWithItsTween) {
    content::RegisterRunTemplates();
    auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/SpawnPoints_Normal");
    ASSERT_TRUE(prefab);
    engine::GameObject* root = prefab->Instantiate();
    ASSERT_TRUE(root->GetComponent<game::SpawnPoint>());
    const int count = root->transform()->childCount();
    ASSERT_GE(count, 5);  // the most spawn points a stage row asks for
    for (int i = 0; i < count; ++i) {
        engine::GameObject* point = root->transform()->GetChild(i)->gameObject();
        auto* tween = point->GetComponent<engine::UITweener>();
        ASSERT_TRUE(tween) << point->name;
        EXPECT_GT(tween->duration, 0.0f) << point->name;
        EXPECT_TRUE(point->GetComponentInChildren<engine::MeshRenderer>(true)) << point->name;
        // Replayed from the beginning, the marker tween plays out.
        tween->ResetToBeginning();
        tween->PlayForward();
        RunFor(tween->delay + tween->duration + 0.1);
        EXPECT_FLOAT_EQ(tween->tweenFactor(), 1.0f) << point->name;
    }
}

}  // namespace
