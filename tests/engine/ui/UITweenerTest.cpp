/*
 * Drives position, alpha and rotation tweens on stepped test time and checks the values they write
 * to their objects. MakeTween gives a tween that stands still until a test sets its options and
 * calls PlayForward or PlayReverse; RunFor then advances time and X reads how far it has come. The
 * cases cover time scale, delay, direction, repeat styles and callbacks that act on their own
 * tween while it is finishing.
 */
#include "engine/core/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

class UITweenerTest : public testing_support::UITest {
protected:
    // With x going from 0 to 100, a position reads directly as percent of the way. The tween is
    // disabled at once so that no time counts before the test starts it.
    TweenPosition* MakeTween(float duration, float delay = 0) {
        auto* go = GameObject::Create("Tweened", rootObject->transform());
        auto* t = go->AddComponent<TweenPosition>();
        t->from = {0, 0, 0};
        t->to = {100, 0, 0};
        t->duration = duration;
        t->delay = delay;
        t->SetEnabled(false);
        return t;
    }
    static float X(TweenPosition* t) { return t->transform()->localPosition.x; }
};

TEST_F(UITweenerTest, ProgressFollowsTheTimeScaleUnlessIgnored) {
    struct Case {
        float timeScale;
        bool ignore;
        float expectedX;  // after 0.5 s of real time on a 1 s tween
    };
    // Expected x is 100 * 0.5 s * scale: scale 0.5 gives 25, and scale 0 holds the tween at 0
    // unless it ignores the scale, where it still reaches 50.
    for (Case c : {Case{1, false, 50}, Case{0.5f, false, 25}, Case{0, false, 0}, Case{0, true, 50}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " ignore " << c.ignore);
        auto* t = MakeTween(1);
        t->ignoreTimeScale = c.ignore;
        Time::timeScale = c.timeScale;
        t->ResetToBeginning();
        t->PlayForward();
        RunFor(0.5, 0.05);
        EXPECT_NEAR(X(t), c.expectedX, 0.5f);
        // The scale is shared by the whole process, so it goes back to 1 before the next case
        // starts.
        Time::timeScale = 1;
        Object::Destroy(t->gameObject());
        Step();
    }
}

TEST_F(UITweenerTest, DelayThenFinishFiresOnceAndDisables) {
    auto* t = MakeTween(1, 0.5f);
    int finished = 0;
    t->onFinished.Add([&] { ++finished; });
    t->ResetToBeginning();
    t->PlayForward();
    // The delay ends at 0.5 s, half way is at 1.0 s and the end at 1.5 s, so the three runs stop
    // at 0.5, 1.0 and 1.6 s.
    RunFor(0.5, 0.05);
    EXPECT_NEAR(X(t), 0, 0.5f);  // still waiting
    RunFor(0.5, 0.05);
    EXPECT_NEAR(X(t), 50, 0.5f);
    RunFor(0.6, 0.05);
    EXPECT_FLOAT_EQ(X(t), 100);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->enabled());
    RunFor(0.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweenerTest, ReverseRunsBackAndResetRestartsFromTheDirectionsStart) {
    auto* t = MakeTween(1);
    t->ResetToBeginning();
    t->PlayForward();
    // Running past the 1 s duration must clamp to the end value, which is why the check is exact.
    RunFor(1.1, 0.05);
    EXPECT_FLOAT_EQ(X(t), 100);
    t->PlayReverse();
    // PlayReverse goes on from where the tween stands, without a reset: a quarter second back from
    // 100 gives 75.
    RunFor(0.25, 0.05);
    EXPECT_NEAR(X(t), 75, 0.5f);
    RunFor(1, 0.05);
    EXPECT_FLOAT_EQ(X(t), 0);
    t->PlayForward();
    RunFor(0.5, 0.05);
    t->ResetToBeginning();  // forward: back to `from` at once
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_FLOAT_EQ(t->tweenFactor(), 0);
}

TEST_F(UITweenerTest, LoopAndPingPongKeepRunning) {
    auto* loop = MakeTween(1);
    loop->style = UITweener::Style::Loop;
    auto* ping = MakeTween(1);
    ping->style = UITweener::Style::PingPong;
    loop->PlayForward();
    ping->PlayForward();
    // One full pass and a quarter: the loop wraps round to 25, while the ping-pong turns at 100
    // and is back at 75.
    RunFor(1.25, 0.05);
    EXPECT_NEAR(X(loop), 25, 0.5f);
    EXPECT_NEAR(X(ping), 75, 0.5f);
    EXPECT_TRUE(loop->enabled());
    EXPECT_TRUE(ping->enabled());
}

TEST_F(UITweenerTest, AlphaFadesTheWidgetAndRotationTurnsFully) {
    auto* go = GameObject::Create("W", rootObject->transform());
    auto* w = go->AddComponent<UIWidget>();
    auto* a = go->AddComponent<TweenAlpha>();
    a->from = 1;
    a->to = 0;
    a->duration = 1;
    auto* r = go->AddComponent<TweenRotation>();
    r->from = {0, 0, 0};
    // As orientations 0 and -360 degrees are the same, so the turn shows only if the angles
    // themselves are interpolated. Half way is -180, and the check takes either sign.
    r->to = {0, 0, -360};
    r->duration = 1;
    RunFor(0.5, 0.05);
    EXPECT_NEAR(w->alpha(), 0.5f, 0.01f);
    EXPECT_NEAR(std::abs(go->transform()->localEulerAngles().z), 180, 0.5f);
}

TEST_F(UITweenerTest, FinishedCallbackMayRestartReverseOrDestroyItsTween) {
    auto* again = MakeTween(0.5f);
    int restarts = 0;
    // Finishes 1 and 2 restart the tween and the third lets it rest, so it makes three runs of 0.5
    // s and ends at 1.5 s.
    again->onFinished.Add([&] {
        if (++restarts > 2) return;
        UITweener::current->ResetToBeginning();
        UITweener::current->PlayForward();
    });
    auto* back = MakeTween(0.5f);
    back->onFinished.Add([back] {
        // Without this test of direction the finish of the way back would ask for reverse again.
        if (back->isForward()) back->PlayReverse();
    });
    auto* gone = MakeTween(0.5f);
    int goneFinished = 0;
    gone->onFinished.Add([&, gone] {
        ++goneFinished;
        Object::Destroy(gone->gameObject());
    });
    // The raw pointer can't tell that its object is gone; the Ref turns false once it is
    // destroyed.
    Ref<GameObject> goneObject(gone->gameObject());
    for (UITweener* t : {static_cast<UITweener*>(again), static_cast<UITweener*>(back), static_cast<UITweener*>(gone)})
        t->PlayForward();

    RunFor(0.75, 0.05);
    EXPECT_NEAR(X(again), 50, 0.5f);  // second run half way
    EXPECT_NEAR(X(back), 50, 0.5f);   // half way home
    EXPECT_FALSE(goneObject);
    RunFor(1, 0.05);
    EXPECT_EQ(restarts, 3);
    EXPECT_FLOAT_EQ(X(again), 100);
    EXPECT_FALSE(again->enabled());
    EXPECT_FLOAT_EQ(X(back), 0);
    EXPECT_FALSE(back->enabled());
    EXPECT_EQ(goneFinished, 1);
}

}  // namespace
