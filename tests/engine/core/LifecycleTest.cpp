/*
 * Checks when and in what order the engine calls the hooks of behaviours. Probes append "id.Hook"
 * to the running fixture's log through a global pointer; a test acts, steps the engine by a chosen
 * time, then takes the log and compares it. Taking also empties the log, so each comparison covers
 * only what happened since the last one. Besides the plain frame order, the tests cover
 * activation, prefab builds, destruction at the end of a frame, lookups, and changes made from
 * inside a hook or a pass.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Points at the log of the running fixture and does not own it. It is null between tests, and
// probes then write nothing.
std::vector<std::string>* g_log = nullptr;

// Writes a log entry for each hook. A subclass that overrides a hook has to call the one here as
// well, or that hook drops out of the log.
class Probe : public Behaviour {
public:
    // On an active object Awake and OnEnable have already run when AddComponent returns, so an id
    // set afterwards shows only in later entries; the first two still read "p". Inside a prefab
    // builder the id is set in time.
    std::string id = "p";
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* what) {
        if (g_log) g_log->push_back(id + "." + what);
    }
};

class Lifecycle : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
        Time::fixedDeltaTime = 100.0f;  // keep FixedUpdate out of the logs unless a test wants it
    }
    void TearDown() override {
        // The base goes first, while g_log still points at a live vector, so hooks that run during
        // the tear-down can log. The pointer is cleared before the fixture and its log are gone.
        EngineTest::TearDown();
        g_log = nullptr;
    }
    // Hands over the entries and leaves an empty log behind, so calling it without using the
    // result discards what has been logged so far.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, FirstFrameRunsStartBeforeUpdatesAndFixedStepsFollowGameTime) {
    Time::fixedDeltaTime = 0.02f;
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    // Waking and enabling happen inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"}));
    Step(0.02);  // exactly one fixed step of 0.02 s
    EXPECT_EQ(Take(), (V{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    Step(0.01);  // half a fixed step: no FixedUpdate
    EXPECT_EQ(Take(), (V{"p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveParentDisablesChildrenAndReactivationReenablesThem) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    auto* p = child->AddComponent<Probe>();
    p->id = "c";
    Step();
    // Drops the entries of waking and of the first frame, so that the comparisons below see only
    // the effect of the parent.
    Take();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent; only the combined state changes. That is
    // how it can come back when the parent does.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (V{"c.OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.OnEnable"}));  // Awake and Start happen once only
    Step(0.01);
    EXPECT_EQ(Take(), (V{"c.Update", "c.LateUpdate"}));

    // A disabled behaviour stays disabled when its object comes back.
    p->SetEnabled(false);
    parent->SetActive(false);
    parent->SetActive(true);
    // The one entry comes from SetEnabled(false). Switching the parent off and on adds neither a
    // second OnDisable nor an OnEnable, because the behaviour was already disabled by itself.
    EXPECT_EQ(Take(), (V{"c.OnDisable"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveAwakesOnFirstActivation) {
    auto* go = GameObject::Create("late");
    // Comes before AddComponent, since on an active object the probe would wake at once.
    go->SetActive(false);
    go->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());
    // The log is next taken after the activation, so that comparison also shows that an inactive
    // probe did nothing in this frame.
    Step();
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"}));
    Step(0.01);
    EXPECT_EQ(Take(), (V{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, TemplateValuesAreSetBeforeAwake) {
    std::string seenInAwake;
    struct Reader : Behaviour {
        std::string value = "unset";
        std::string* seen = nullptr;
        // Relies on Awake running after the builder has filled the fields: inside AddComponent the
        // pointer would still be null.
        void Awake() override { *seen = value; }
    };
    Prefab prefab("thing", [&](GameObject& root) {
        auto* r = root.AddComponent<Reader>();
        r->seen = &seenInAwake;
        r->value = "from template";
    });
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    GameObject* a = prefab.Instantiate({1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(seenInAwake, "from template");
    EXPECT_EQ(a->transform()->position(), glm::vec3(1, 2, 3));
    GameObject* b = prefab.Instantiate();
    EXPECT_NE(a, b);  // each instance is a fresh tree
}

// A template that fails while it builds: its objects wake not at all, an Awake that would throw
// too cannot end the program, and the builder's error reaches the caller; one raised by an
// Awake at the end of a build reaches it too. Later builds work.
TEST_F(Lifecycle, ABuildLeftByAnErrorWakesNothingAndItsErrorReachesTheCaller) {
    struct Throwing : Behaviour {
        void Awake() override { throw std::runtime_error("from Awake"); }
    };
    Prefab inner("inner", [](GameObject& root) { root.AddComponent<Throwing>(); });
    Prefab failing("failing", [&](GameObject& root) {
        root.AddComponent<Probe>()->id = "failing";
        // A nested build does not wake its objects by itself; they wait for the outermost one.
        // Were it otherwise, the runtime_error from Awake would leave here before the builder
        // could throw its own error.
        inner.Instantiate(root.transform());
        throw std::invalid_argument("from the builder");
    });
    EXPECT_THROW(failing.Instantiate(), std::invalid_argument);
    EXPECT_FALSE(Engine::Current()->building());
    EXPECT_TRUE(Take().empty());

    // This builder finishes normally, so the inner object wakes at the end of the outer build, and
    // its runtime_error comes out of the outer Instantiate.
    Prefab wakingFails("wakingFails", [&](GameObject& root) { inner.Instantiate(root.transform()); });
    EXPECT_THROW(wakingFails.Instantiate(), std::runtime_error);
    EXPECT_FALSE(Engine::Current()->building());

    Prefab fine("fine", [](GameObject& root) { root.AddComponent<Probe>()->id = "fine"; });
    fine.Instantiate();
    // The names read "fine" rather than "p" because waking waited for the builder. Nothing from
    // the failed builds turns up late either.
    EXPECT_EQ(Take(), (V{"fine.Awake", "fine.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmpty) {
    auto* parent = GameObject::Create("parent");
    auto* p = parent->AddComponent<Probe>();
    auto* child = GameObject::Create("child", parent->transform());
    auto* c = child->AddComponent<Probe>();
    c->id = "c";
    // After the frame the raw pointers dangle, so the checks go through these handles, which read
    // empty once their object is destroyed.
    Ref<GameObject> parentRef(parent);
    Ref<Probe> childProbe(c);
    Step();
    Take();

    struct Killer : Behaviour {
        GameObject* target = nullptr;
        void Update() override {
            if (target) Destroy(target);
            // Update runs again in later frames, when the old pointer would refer to a destroyed
            // object.
            target = nullptr;
        }
    };
    auto* k = GameObject::Create("killer")->AddComponent<Killer>();
    k->target = parent;
    Step(0.01);
    // The target still ran its LateUpdate in the frame it was destroyed in.
    auto frame = Take();
    EXPECT_NE(std::find(frame.begin(), frame.end(), "p.LateUpdate"), frame.end());
    EXPECT_NE(std::find(frame.begin(), frame.end(), "p.OnDestroy"), frame.end());
    // Only the parent was passed to Destroy; the child and its components go with it.
    EXPECT_NE(std::find(frame.begin(), frame.end(), "c.OnDestroy"), frame.end());
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    (void)p;

    // Destroy after a delay of game time.
    auto* timed = GameObject::Create("timed");
    Ref<GameObject> timedRef(timed);
    Object::Destroy(timed, 0.5f);
    // 0.45 s falls short of the 0.5 s delay and 0.55 s is beyond it, so the test does not depend
    // on the exact frame in which the time runs out.
    RunFor(0.45);
    EXPECT_TRUE(timedRef);
    RunFor(0.1);
    EXPECT_FALSE(timedRef);
}

TEST_F(Lifecycle, BehaviourWithoutFrameCallbacksStillStartsOnce) {
    struct Quiet : Probe {
        // Set in the constructor, so it already holds when the component is added and woken. The
        // inherited Update would log if it were called, so three frames without such an entry show
        // that the passes leave this behaviour out, while Start still comes.
        Quiet() { wantsUpdate_ = false; }
    };
    auto* q = GameObject::Create("quiet")->AddComponent<Quiet>();
    Step(0.01, 3);
    EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable", "p.Start"}));
    q->SetEnabled(false);
    q->SetEnabled(true);
    Step(0.01);
    EXPECT_EQ(Take(), (V{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(Lifecycle, ComponentDestroyRemovesOnlyThatComponent) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Step();
    Take();
    Object::Destroy(p);
    Step(0.01);
    auto l = Take();
    // Last in the log, because the component is removed after the passes of the frame have run.
    EXPECT_EQ(l.back(), "p.OnDestroy");
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(GameObject::Find("a"));
}

// Between Destroy and the end of the frame, every lookup agrees that the component is gone.
TEST_F(Lifecycle, LookupsPassOverAComponentMarkedForDestruction) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    // Added before the other probe on the same object, so a lookup that ignored the mark would
    // return this one first.
    auto* doomed = root->AddComponent<Probe>();
    auto* kept = root->AddComponent<Probe>();
    auto* below = child->AddComponent<Probe>();
    Step();
    Object::Destroy(doomed);

    EXPECT_EQ(root->GetComponent<Probe>(), kept);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), kept);
    // The upward search begins at the child itself and so ends at its own probe, before reaching
    // the root.
    EXPECT_EQ(child->GetComponentInParent<Probe>(), below);
    std::vector<Probe*> own, all;
    root->GetComponents(own);
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(own, (std::vector<Probe*>{kept}));
    EXPECT_EQ(all, (std::vector<Probe*>{kept, below}));
    EXPECT_TRUE(doomed->isActiveAndEnabled());  // it still runs out this frame

    Step(0.01);
    all.clear();
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all, (std::vector<Probe*>{kept, below}));
}

TEST_F(Lifecycle, LookupsByTypeNameTagAndPath) {
    auto* root = GameObject::Create("Root");
    auto* anchor = GameObject::Create("Anchor BottomLeft", root->transform());
    auto* fire = GameObject::Create("FireLeft", anchor->transform());
    fire->tag = "Player";
    auto* probe = fire->AddComponent<Probe>();

    // A path given to a transform starts below it and leaves out its own name, while the
    // scene-wide path further down starts with the root's name.
    EXPECT_EQ(root->transform()->Find("Anchor BottomLeft/FireLeft"), fire->transform());
    EXPECT_EQ(root->transform()->Find("Anchor BottomLeft/Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("FireLeft"), fire);
    EXPECT_EQ(GameObject::Find("Root/Anchor BottomLeft/FireLeft"), fire);
    EXPECT_EQ(GameObject::FindWithTag("Player"), fire);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), probe);
    // The search for a parent's component includes the object it starts from, so it finds the
    // object's own transform.
    EXPECT_EQ(fire->GetComponentInParent<Transform>(), fire->transform());
    EXPECT_EQ(probe->GetComponentInParent<Probe>(), probe);

    // Only the middle object is switched off, which makes the probe below it inactive in the
    // hierarchy. Lookups then pass over it unless they are told to include inactive objects.
    anchor->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), probe);
    EXPECT_EQ(GameObject::Find("FireLeft"), nullptr);  // only active objects are found
    std::vector<Probe*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 1u);
}

}  // namespace

namespace {

// A child that leaves its parent from inside a lifecycle callback (an effect detaching itself
// to stay in the world) must not make its siblings miss theirs.
struct Detacher : Probe {
    // Both are off at first, so waking inside AddComponent does not detach the object; the test
    // sets one when its parent is ready.
    bool onEnable = false, onDestroy = false;
    void OnEnable() override {
        Probe::OnEnable();
        // Takes the object out of its parent's children while the engine is still going through
        // them. A plain walk by index would then skip the next sibling.
        if (onEnable) transform()->SetParent(nullptr, true);
    }
    void OnDestroy() override {
        Probe::OnDestroy();
        if (onDestroy) transform()->SetParent(nullptr, true);
    }
};

TEST_F(Lifecycle, SiblingsOfAChildThatDetachesInACallbackStillGetTheirs) {
    for (bool atDestroy : {false, true}) {
        SCOPED_TRACE(atDestroy);
        auto* parent = GameObject::Create("parent");
        auto* a = GameObject::Create("a", parent->transform())->AddComponent<Detacher>();
        a->id = "a";
        auto* b = GameObject::Create("b", parent->transform())->AddComponent<Probe>();
        b->id = "b";
        Ref<Probe> bRef(b);
        if (!atDestroy) {
            // The parent has to be inactive first, so that activating it calls OnEnable on both
            // children in one go, with the detaching child ahead of its sibling.
            parent->SetActive(false);
            Take();
            a->onEnable = true;
            parent->SetActive(true);
            EXPECT_EQ(Take(), (V{"a.OnEnable", "b.OnEnable"}));
            EXPECT_TRUE(b->isActiveAndEnabled());
            // It is no longer a child of the parent, so destroying the parent would leave it in
            // the scene for the second round.
            Object::Destroy(a->gameObject());
        } else {
            Take();
            a->onDestroy = true;
        }
        Object::Destroy(parent);
        Step();
        auto l = Take();
        EXPECT_NE(std::find(l.begin(), l.end(), "b.OnDestroy"), l.end());
        EXPECT_FALSE(bRef);
        Step();
    }
}

}  // namespace

namespace {

// A system that leaves and joins again inside its own hook (its last member went, a new one
// came) runs once in that pass, and one it adds runs from the next pass on.
TEST_F(Lifecycle, SystemsAddedDuringAPassJoinTheNextOne) {
    struct Counting : EngineSystem {
        int posts = 0;
        std::function<void()> onPost;
        void PostUpdate() override {
            ++posts;
            // The action is taken out of the member before it is called, so it happens once
            // however many passes follow.
            if (onPost) std::exchange(onPost, nullptr)();
        }
    } a, b;
    a.onPost = [&] {
        engine->RemoveSystem(&a);
        engine->AddSystem(&a);
        engine->AddSystem(&b);
    };
    engine->AddSystem(&a);
    Step();
    // Were the pass to go through the live list, the system that rejoined at its end would run a
    // second time here.
    EXPECT_EQ(a.posts, 1);
    EXPECT_EQ(b.posts, 0);
    Step();
    EXPECT_EQ(a.posts, 2);
    EXPECT_EQ(b.posts, 1);
    // Both systems are local variables and the engine was given only their addresses, so they have
    // to leave before this scope ends.
    engine->RemoveSystem(&a);
    engine->RemoveSystem(&b);
}

}  // namespace

namespace {

class EarlyProbe : public Probe {
public:
    // Lower orders run first. The plain probes, which set no order of their own, land between this
    // one and the late ones.
    static constexpr int kExecutionOrder = -10;
};
class LateProbe : public Probe {
public:
    static constexpr int kExecutionOrder = 50;
};
class HookProbe : public Probe {
public:
    std::function<void()> onUpdate;
    // Logs first, then performs a one-time action from inside the Update pass, which lets a test
    // change the set of running behaviours in the middle of it.
    void Update() override {
        Probe::Update();
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

template <class T>
T* Make(const char* id) {
    // The object is active, so the probe wakes before its id is set and its first two entries
    // carry "p". The update passes already show the right name.
    auto* p = GameObject::Create(id)->AddComponent<T>();
    p->id = id;
    return p;
}

// Only the entries of one pass, e.g. "Update".
V Pass(const V& log, const std::string& pass) {
    // The dot is part of the match, so "Update" does not pick up "LateUpdate" or "FixedUpdate". It
    // is cut off with the pass: "p1.Update" has 9 characters, and 9 - 6 - 1 leaves "p1".
    V out;
    for (const auto& e : log)
        if (e.ends_with("." + pass)) out.push_back(e.substr(0, e.size() - pass.size() - 1));
    return out;
}

TEST_F(Lifecycle, EveryUpdatePassRunsLowerOrdersFirstAndTiesInTheOrderTheyBeganRunning) {
    Time::fixedDeltaTime = 0.02f;
    Make<LateProbe>("late1");
    auto* p1 = Make<Probe>("p1");
    Make<EarlyProbe>("early");
    Make<Probe>("p2");
    Make<LateProbe>("late2");
    // Equal to the fixed step, so each of the three passes runs exactly once and every name
    // appears once in each. The creation order above is mixed on purpose, so that sorting has
    // something to do.
    Step(0.02);
    const V log = Take();
    const V want{"early", "p1", "p2", "late1", "late2"};
    EXPECT_EQ(Pass(log, "FixedUpdate"), want);
    EXPECT_EQ(Pass(log, "Update"), want);
    EXPECT_EQ(Pass(log, "LateUpdate"), want);

    // Running again puts it last among its equals, as a new one would be.
    p1->SetEnabled(false);
    p1->SetEnabled(true);
    Step(0.02);
    EXPECT_EQ(Pass(Take(), "Update"), (V{"early", "p2", "p1", "late1", "late2"}));
}

TEST_F(Lifecycle, ALowerOrderStartedMidPassTakesItsPlaceFromTheNextPass) {
    Make<LateProbe>("late");
    auto* hook = Make<HookProbe>("hook");
    auto* early = Make<EarlyProbe>("early");
    auto* gone = Make<EarlyProbe>("gone");
    Step();
    early->SetEnabled(false);
    gone->SetEnabled(false);
    // Counted while both early probes are disabled, so the hook can compare against it.
    const size_t running = engine->runningBehaviours();
    hook->onUpdate = [&] {
        early->SetEnabled(true);
        gone->SetEnabled(true);
        gone->SetEnabled(false);  // leaves again before it ever ran
        EXPECT_EQ(engine->runningBehaviours(), running + 1);
    };
    Take();
    Step();
    const V log = Take();
    // The early probe was enabled after its place in this pass had gone by, so it is missing here.
    // LateUpdate of the same frame is a new pass and already has it in front.
    EXPECT_EQ(Pass(log, "Update"), (V{"hook", "late"}));
    EXPECT_EQ(Pass(log, "LateUpdate"), (V{"early", "hook", "late"}));
    Step();
    EXPECT_EQ(Pass(Take(), "Update"), (V{"early", "hook", "late"}));
    Object::Destroy(early->gameObject());  // leaves at the end of the frame
    Step(1.0 / 60.0, 2);
    // The log spans two frames: the destroyed probe still updates in the first, is removed at its
    // end, and is absent from the second.
    EXPECT_EQ(Pass(Take(), "Update"), (V{"early", "hook", "late", "hook", "late"}));
}

}  // namespace
