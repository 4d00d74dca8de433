/*
 * Plays each of the prefab's three slow-motion clips in turn and checks that engine time drops
 * while a clip runs and is back to normal afterwards. The time scale is global, so a clip that
 * left it low would carry over into the next pass.
 */
#include <gtest/gtest.h>

#include "content/templates/SlowMotionTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "game/common/SlowMotion.h"
#include "tests/support/EngineTest.h"

namespace {

class SlowMotionTemplateTest : public testing_support::EngineTest {};

TEST_F(SlowMotionTemplateTest, EachClipSlowsTimeAndGivesItBack) {
    content::RegisterSlowMotionTemplate();
    auto prefab = engine::Resources::Load<engine::Prefab>("Battle/SlowMotion");
    ASSERT_TRUE(prefab);
    auto* sm = prefab->Instantiate()->GetComponent<game::SlowMotion>();
    ASSERT_EQ(game::SlowMotion::instance(), sm);
    ASSERT_EQ(sm->animationNameList.size(), 3u);
    Step(0.05, 2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);  // idle until something plays

    for (int clip = 0; clip < 3; ++clip) {
        sm->Play(clip);
        Step(0.02);
        EXPECT_LT(engine::Time::timeScale, 0.5f) << clip;
        RunFor(8.0, 0.02);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << clip;
        // The component switches itself off once its clip has run out.
        EXPECT_FALSE(sm->enabled()) << clip;
    }
}

}  // namespace
