#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PauseStack.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class PauseStackTest : public testing_support::EngineTest {};

TEST_F(PauseStackTest, TimeStandsStillUntilEveryRequestIsReleasedInAnyOrder) {
    // Release orders of three requests (popup, options, offer).
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}};
    for (const auto& order : orders) {
        PauseToken held[3];
        held[0] = PauseStack::Request("popup");
        held[1] = PauseStack::Request("options");
        held[2] = PauseStack::Request("offer");
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_EQ(PauseStack::owner(1), "options");
        for (size_t k = 0; k < order.size(); ++k) {
            held[order[k]].Release();
            EXPECT_FALSE(held[order[k]].held());
            EXPECT_EQ(Time::timeScale, k + 1 < order.size() ? 0.0f : 1.0f);
        }
        held[order[0]].Release();  // twice is harmless
        EXPECT_EQ(PauseStack::count(), 0u);
    }
    // Frames under a pause add no game time.
    PauseToken p = PauseStack::Request("popup");
    Step(0.1, 3);
    EXPECT_EQ(Time::time, 0.0f);
    p.Release();
    Step(0.1);
    EXPECT_NEAR(Time::time, 0.1f, 1e-6f);
}

TEST_F(PauseStackTest, SlowMotionScalesTimeOnlyWhileNothingPauses) {
    PauseStack::SetSlowMotion(0.25f);
    EXPECT_EQ(Time::timeScale, 0.25f);
    PauseToken p = PauseStack::Request("options");
    PauseStack::SetSlowMotion(0.5f);  // the curve runs on; the pause stands
    EXPECT_EQ(Time::timeScale, 0.0f);
    p.Release();
    EXPECT_EQ(Time::timeScale, 0.5f);
}

TEST_F(PauseStackTest, AGoneOwnerTakesItsRequestAlong) {
    struct Popup : Behaviour {
        PauseToken pause;
        void OnEnable() override { pause = PauseStack::Request("popup"); }
    };
    auto* popup = GameObject::Create("Popup")->AddComponent<Popup>();
    PauseToken other = PauseStack::Request("offer");
    Object::Destroy(popup->gameObject());
    Step();
    EXPECT_EQ(PauseStack::count(), 1u);
    EXPECT_EQ(PauseStack::owner(0), "offer");

    // A moved token carries the request; the emptied one releases nothing.
    PauseToken moved = std::move(other);
    other.Release();  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move): the emptied token is the case
    EXPECT_TRUE(moved.held());
    moved = PauseStack::Request("again");  // replacing it lets go of the old request
    EXPECT_EQ(PauseStack::count(), 1u);
}

TEST_F(PauseStackTest, ReleaseAllRunsTimeAtNormalSpeedAndStaleTokensStayHarmless) {
    PauseToken stale = PauseStack::Request("options");
    PauseStack::SetSlowMotion(0.2f);
    PauseStack::ReleaseAll();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(stale.held());
    PauseToken fresh = PauseStack::Request("popup");
    stale.Release();  // must not release the newer request
    EXPECT_TRUE(fresh.held());
    EXPECT_EQ(Time::timeScale, 0.0f);
}

}  // namespace
