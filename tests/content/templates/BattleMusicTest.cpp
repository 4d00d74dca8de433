#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/templates/BattleMusic.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

class BattleMusicTest : public testing_support::EngineTest {};

// The music loops: its last sample runs into its first without a jump, which would click on
// every repeat.
TEST_F(BattleMusicTest, EachLoopRunsIntoItsStartWithoutAClick) {
    content::RegisterBattleMusic();
    for (int i = 1; i <= 3; ++i) {
        const std::string path = "Sound/BGM/Battle" + std::to_string(i);
        auto clip = engine::Resources::Load<engine::AudioClip>(path);
        ASSERT_TRUE(clip) << path;
        ASSERT_EQ(clip->channels, 1) << path;
        ASSERT_GT(clip->samples(), clip->frequency) << path;
        EXPECT_LT(std::fabs(clip->data().back() - clip->data().front()), 0.06f) << path;
    }
}

}  // namespace
