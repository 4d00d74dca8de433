/*
 * Runs coroutine routines on behaviours through the test engine and checks when their steps run,
 * how waits are measured and what ends a routine early. StartRoutine runs a routine up to its
 * first wait before it returns; from then on the engine resumes it between Update and LateUpdate
 * of the frames that Step and RunFor play. The behaviours record their progress in a log or a step
 * counter that the tests compare, and ActiveCount shows whether the engine still holds routines.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Logs from its routines and from its frame callbacks into one list, so that the order of entries
// shows where in a frame a routine was resumed.
class Seq : public Behaviour {
public:
    std::vector<std::string> log;
    float startedAt = 0;

    Routine WaitGame(float s) {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        log.push_back("game");
    }
    Routine WaitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            log.push_back(std::string("f").append(std::to_string(Time::frameCount)));
            co_await NextFrame{};
        }
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await WaitForSeconds(0.1f);
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Child();
        log.push_back("parent-end");
    }
    bool flag = false;
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    void Update() override { log.push_back("update"); }
    void LateUpdate() override { log.push_back("late"); }
};

class Routines : public testing_support::EngineTest {
protected:
    Seq* seq = nullptr;
    // The Step gives the new behaviour its first frame, which makes frameCount 1, and the clear
    // drops the update and late entries of that frame so that tests begin with an empty log.
    void SetUp() override {
        EngineTest::SetUp();
        seq = GameObject::Create("seq")->AddComponent<Seq>();
        Step();
        seq->log.clear();
    }
    bool Has(const std::string& s) const { return std::find(seq->log.begin(), seq->log.end(), s) != seq->log.end(); }
};

TEST_F(Routines, FirstStepRunsInsideStartAndLaterStepsBetweenUpdateAndLateUpdate) {
    seq->StartRoutine(seq->Frames());
    EXPECT_EQ(seq->log, (std::vector<std::string>{"f1"}));
    seq->log.clear();
    Step();
    EXPECT_EQ(seq->log, (std::vector<std::string>{"update", "f2", "late"}));
}

TEST_F(Routines, GameTimeWaitFollowsTheTimeScale) {
    struct Case {
        float scale;
        double wallSeconds;
        bool done;
    };
    // Game time is wall time times scale: 0.5 over 1.9 s gives 0.95 s, short of the 1 s wait, and
    // over 2.1 s gives 1.05 s, past it. At scale 0 even 10 s add nothing.
    for (Case c : {Case{1.0f, 0.95, false}, Case{1.0f, 1.05, true}, Case{0.5f, 1.9, false}, Case{0.5f, 2.1, true},
                   Case{0.0f, 10.0, false}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " after " << c.wallSeconds);
        // A case that expects no end leaves its routine waiting; unless stopped, it could finish
        // during the next case and log "game" there.
        seq->StopAllRoutines();
        seq->log.clear();
        Time::timeScale = c.scale;
        seq->StartRoutine(seq->WaitGame(1.0f));
        RunFor(c.wallSeconds, 0.05);
        EXPECT_EQ(Has("game"), c.done);
    }
}

TEST_F(Routines, RealTimeWaitIgnoresTheTimeScale) {
    Time::timeScale = 0.0f;
    seq->StartRoutine(seq->WaitReal(0.5f));
    RunFor(0.45);
    EXPECT_FALSE(Has("real"));
    RunFor(0.1);
    EXPECT_TRUE(Has("real"));
}

TEST_F(Routines, AwaitingAnotherRoutineAndAConditionAndStoppingByHandle) {
    seq->StartRoutine(seq->Parent());
    RunFor(0.05);
    EXPECT_TRUE(Has("child-begin"));
    EXPECT_FALSE(Has("parent-end"));
    RunFor(0.2);
    EXPECT_TRUE(Has("child-end"));
    EXPECT_TRUE(Has("parent-end"));

    RoutineHandle h = seq->StartRoutine(seq->Until());
    EXPECT_TRUE(engine->routines().IsRunning(h));
    Step();
    EXPECT_FALSE(Has("until"));
    seq->flag = true;
    Step();
    EXPECT_TRUE(Has("until"));
    EXPECT_FALSE(engine->routines().IsRunning(h));

    seq->flag = false;
    h = seq->StartRoutine(seq->Until());
    seq->StopRoutine(h);
    seq->flag = true;
    Step();
    // The log is not cleared in between, so the one entry is from the first Until; the stopped one
    // added none although its condition came true.
    EXPECT_EQ(std::count(seq->log.begin(), seq->log.end(), "until"), 1);
}

TEST_F(Routines, RoutinesEndWithTheirBehaviour) {
    struct Case {
        const char* how;
    };
    for (const char* how : {"disable", "deactivate", "destroy"}) {
        SCOPED_TRACE(how);
        auto* s = GameObject::Create(std::string("s-") + how)->AddComponent<Seq>();
        Step();
        s->StartRoutine(s->WaitGame(0.2f));
        if (std::string(how) == "disable") s->SetEnabled(false);
        if (std::string(how) == "deactivate") s->gameObject()->SetActive(false);
        if (std::string(how) == "destroy") Object::Destroy(s->gameObject());
        Step();
        EXPECT_EQ(engine->routines().ActiveCount(), 0u);
        // Only the behaviours that still exist can be switched on again; the destroyed one must
        // not be touched through s. The 0.3 s outlast the 0.2 s wait, so a routine that was merely
        // paused would log "game" here.
        if (std::string(how) != "destroy") {
            if (std::string(how) == "disable") s->SetEnabled(true);
            if (std::string(how) == "deactivate") s->gameObject()->SetActive(true);
            RunFor(0.3);
            EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "game"), 0);
        }
    }
}

TEST_F(Routines, ARoutineMayStopItself) {
    struct SelfStopper : Behaviour {
        int steps = 0;
        Routine Run() {
            ++steps;
            // Stopping does not cut off the step that is running: the code goes on to the co_await
            // and is not resumed from there, so steps stays at 1.
            StopAllRoutines();
            co_await NextFrame{};
            ++steps;
        }
    };
    auto* s = GameObject::Create("self")->AddComponent<SelfStopper>();
    Step();
    s->StartRoutine(s->Run());
    Step(1.0 / 60.0, 3);
    EXPECT_EQ(s->steps, 1);
    EXPECT_EQ(engine->routines().ActiveCount(), 0u);
}

}  // namespace

namespace {

// Stopping a routine that awaits a child, from outside, from the child's later steps, or from
// the child's first step (which runs inside the parent's await), ends both: the parent never
// runs past its await.
TEST_F(Routines, StoppingAParentThatAwaitsAChildEndsBoth) {
    struct Family : Behaviour {
        std::vector<std::string> log;
        int stopAtChildStep = -1;  // -1: stopped from outside
        Routine Child() {
            for (int step = 0; step < 3; ++step) {
                log.push_back("child" + std::to_string(step));
                // The entry is logged before the stop, so the step that stops still counts in the
                // log size checked below. At step 0 this runs while the parent is inside its
                // co_await and StartRoutine has not yet returned.
                if (step == stopAtChildStep) StopAllRoutines();
                co_await NextFrame{};
            }
        }
        Routine Parent() {
            log.push_back("parent-begin");
            co_await Child();
            log.push_back("parent-end");
        }
    };
    for (int stopAt : {-1, 0, 1}) {
        SCOPED_TRACE(stopAt);
        auto* f = GameObject::Create("family")->AddComponent<Family>();
        Step();
        f->stopAtChildStep = stopAt;
        RoutineHandle parent = f->StartRoutine(f->Parent());
        if (stopAt < 0) f->StopRoutine(parent);
        Step(1.0 / 60.0, 5);
        EXPECT_EQ(engine->routines().ActiveCount(), 0u);
        EXPECT_EQ(std::count(f->log.begin(), f->log.end(), "parent-end"), 0);
        // Counts parent-begin plus the child steps that ran: stopped from outside, child0 has
        // already run, which makes 2; stopAt 0 also gives 2, and stopAt 1 adds child1 for 3.
        EXPECT_EQ(f->log.size(), size_t(stopAt < 0 ? 2 : stopAt + 2));
        Object::Destroy(f->gameObject());
        Step();
    }
}

}  // namespace

namespace {

// A routine started from Update waits from the frame it started in: the next frame, or its
// seconds counted from this frame's clocks, even after a long frame.
TEST_F(Routines, WaitsStartedDuringUpdateCountFromThatFrame) {
    struct FromUpdate : Behaviour {
        WaitKind kind = WaitKind::NextFrame;
        bool start = false;
        int steps = 0;
        Routine Run() {
            ++steps;
            if (kind == WaitKind::NextFrame) co_await NextFrame{};
            if (kind == WaitKind::GameSeconds) co_await WaitForSeconds(0.1f);
            if (kind == WaitKind::RealSeconds) co_await WaitForSecondsRealtime(0.5f);
            ++steps;
        }
        void Update() override {
            // exchange clears the flag as it reads it, so one request starts one routine and not
            // another in each later frame.
            if (std::exchange(start, false)) StartRoutine(Run());
        }
    };
    struct Case {
        WaitKind kind;
        double startFrame;
        double nextFrame;
    };
    // The real-time case starts in a 10 s frame: a wait of 0.5 s counted from before that frame
    // would be over at once.
    for (Case c : {Case{WaitKind::NextFrame, 0.05, 0.05}, Case{WaitKind::GameSeconds, 0.05, 0.05},
                   Case{WaitKind::RealSeconds, 10.0, 0.05}}) {
        SCOPED_TRACE(int(c.kind));
        auto* f = GameObject::Create("from-update")->AddComponent<FromUpdate>();
        f->kind = c.kind;
        Step(0.05);
        f->start = true;
        Step(c.startFrame);
        EXPECT_EQ(f->steps, 1);  // not resumed in the frame it started in
        if (c.kind == WaitKind::NextFrame) {
            Step(c.nextFrame);
            EXPECT_EQ(f->steps, 2);
        } else {
            Step(c.nextFrame);
            EXPECT_EQ(f->steps, 1);  // 0.05 s of the wait has passed
        }
        Object::Destroy(f->gameObject());
        Step();
    }
}

}  // namespace

namespace {

// Stopping one behaviour's routines (its own and the children they await, started in between
// another's) leaves the other's running; slots freed and reused keep the two apart.
TEST_F(Routines, StoppingOneBehavioursRoutinesLeavesAnothersRunning) {
    auto* a = GameObject::Create("a")->AddComponent<Seq>();
    auto* b = GameObject::Create("b")->AddComponent<Seq>();
    Step();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        a->log.clear();
        b->log.clear();
        a->StartRoutine(a->Parent());
        b->StartRoutine(b->WaitGame(0.2f));
        a->StartRoutine(a->WaitGame(0.2f));
        b->StartRoutine(b->Parent());
        // A parent and the child it awaits count as two, so each behaviour has three: Parent,
        // Child and WaitGame.
        EXPECT_EQ(engine->routines().ActiveCount(), 6u);
        a->SetEnabled(false);
        EXPECT_EQ(engine->routines().ActiveCount(), 3u);
        // 0.3 s outlast both the 0.2 s wait and the child's 0.1 s, so b's routines finish and the
        // count falls to 0 before the next round.
        RunFor(0.3);
        EXPECT_EQ(std::count(a->log.begin(), a->log.end(), "game"), 0);
        EXPECT_EQ(std::count(a->log.begin(), a->log.end(), "parent-end"), 0);
        EXPECT_EQ(std::count(b->log.begin(), b->log.end(), "game"), 1);
        EXPECT_EQ(std::count(b->log.begin(), b->log.end(), "parent-end"), 1);
        EXPECT_EQ(engine->routines().ActiveCount(), 0u);
        a->SetEnabled(true);
    }
}

}  // namespace
