#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct Hit {
    int damage;
};

// Records what arrives. Counts and sums, rather than flags, also reveal a message delivered twice:
// a second OnHit of 12 would leave 24.
class Receiver : public Behaviour {
public:
    int pings = 0;
    int lastInt = 0;
    float lastFloat = 0;
    std::string lastText;
    int hitDamage = 0;
    void Ping() { ++pings; }
    void TakeInt(int v) { lastInt = v; }
    void TakeFloat(float v) { lastFloat = v; }
    // The view is copied into a string because the text it points to need not outlive the call.
    void TakeText(std::string_view v) { lastText = v; }
    void OnHit(const Hit& h) { hitDamage += h.damage; }

    const MessageTable* Messages() const override {
        // Built once, on the first call, and shared by all instances; being static, it keeps the
        // returned pointer valid after the function ends.
        static const MessageTable t = MessageTable::Of<Receiver>({
            {"Ping", &Receiver::Ping},
            {"TakeInt", &Receiver::TakeInt},
            {"TakeFloat", &Receiver::TakeFloat},
            {"TakeText", &Receiver::TakeText},
            {"OnHit", &Receiver::OnHit},
        });
        return &t;
    }
};

// Inherits its base's receivers and adds one.
class Derived : public Receiver {
public:
    int extra = 0;
    void Extra() { ++extra; }
    const MessageTable* Messages() const override {
        // The base's table is fetched with a qualified call. A plain Messages() would be virtual
        // and enter this function again while its static is still being built.
        static const MessageTable t = MessageTable::Of<Derived>({{"Extra", &Derived::Extra}}, Receiver::Messages());
        return &t;
    }
};

class Messages : public testing_support::EngineTest {};

TEST_F(Messages, SendMessageCallsReceiversWithTheirArgumentTypes) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Receiver>();
    EXPECT_TRUE(go->SendMessage("Ping"));
    EXPECT_TRUE(go->SendMessage("TakeInt", 7));
    EXPECT_TRUE(go->SendMessage("TakeFloat", 3));  // an int fits a float receiver
    EXPECT_TRUE(go->SendMessage("TakeText", "hello"));
    Hit hit{12};
    EXPECT_TRUE(go->SendMessage("OnHit", hit));
    EXPECT_EQ(r->pings, 1);
    EXPECT_EQ(r->lastInt, 7);
    EXPECT_FLOAT_EQ(r->lastFloat, 3.0f);
    EXPECT_EQ(r->lastText, "hello");
    EXPECT_EQ(r->hitDamage, 12);
    // A receiver without parameters takes any argument.
    EXPECT_TRUE(go->SendMessage("Ping", 5));
    EXPECT_EQ(r->pings, 2);
}

TEST_F(Messages, NoReceiverIsNotAnErrorAndInactiveObjectsGetNothing) {
    auto* go = GameObject::Create("plain");
    EXPECT_FALSE(go->SendMessage("Ping"));
    auto* r = go->AddComponent<Receiver>();
    // The object now has a receiver, but its table has no such name, so the result is the same as
    // with no receiver.
    EXPECT_FALSE(go->SendMessage("Nobody"));
    go->SetActive(false);
    EXPECT_FALSE(go->SendMessage("Ping"));
    EXPECT_EQ(r->pings, 0);
}

// A required message that arrives is silent; one that reaches nobody (no such receiver, or an
// inactive object) is reported in a debug build, and is still no error in game flow.
TEST_F(Messages, ARequiredMessageThatReachesNoReceiverIsReportedInDebugBuilds) {
    auto* go = GameObject::Create("manager");
    auto* r = go->AddComponent<Receiver>();
    struct Case {
        const char* message;
        bool active;
        bool received;
    } cases[] = {{"Ping", true, true}, {"Pong", true, false}, {"Ping", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        go->SetActive(c.active);
        testing::internal::CaptureStderr();
        EXPECT_EQ(go->SendRequiredMessage(c.message), c.received);
        const std::string said = testing::internal::GetCapturedStderr();
#ifdef NDEBUG
        EXPECT_EQ(said, "");
#else
        if (c.received)
            EXPECT_EQ(said, "");
        else
            EXPECT_NE(said.find(std::string("\"") + c.message + "\" to \"manager\" reached no receiver"),
                      std::string::npos)
                << said;
#endif
    }
    EXPECT_EQ(r->pings, 1);
}

TEST_F(Messages, BroadcastReachesActiveDescendantsAndDerivedTablesChain) {
    auto* root = GameObject::Create("root");
    // The root has no receiver of its own, and b sits one level below a, so the broadcast has to
    // pass through the whole tree to reach both.
    auto* a = GameObject::Create("a", root->transform())->AddComponent<Receiver>();
    auto* b = GameObject::Create("b", a->transform())->AddComponent<Derived>();
    auto* off = GameObject::Create("off", root->transform());
    auto* c = off->AddComponent<Receiver>();
    off->SetActive(false);
    EXPECT_TRUE(root->BroadcastMessage("Ping"));
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->pings, 1);
    EXPECT_EQ(c->pings, 0);
    EXPECT_TRUE(b->gameObject()->SendMessage("Extra"));
    EXPECT_EQ(b->extra, 1);
    EXPECT_FALSE(a->gameObject()->SendMessage("Extra"));
}

// Every root of the world hears a scene-wide broadcast, kept-across-loads ones too; a receiver
// may add roots as it answers.
TEST_F(Messages, SceneBroadcastReachesEveryRootWhileReceiversAddRoots) {
    struct Spawner : Behaviour {
        int spawned = 0;
        void Ping() {
            // The new roots appear while the broadcast is going over the roots, so a walk holding
            // an iterator into a growing list could be left with a stale one. The counter below
            // counts calls, not objects, and so ends at 1.
            for (int i = 0; i < 16; ++i) GameObject::Create("spawned");
            ++spawned;
        }
        const MessageTable* Messages() const override {
            static const MessageTable t = MessageTable::Of<Spawner>({{"Ping", &Spawner::Ping}});
            return &t;
        }
    };
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    auto* first = GameObject::Create("first")->AddComponent<Receiver>();
    auto* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    // The kept root has no receiver itself; only its child can show that the broadcast went down
    // into it.
    auto* keptChild = GameObject::Create("child", kept->transform())->AddComponent<Receiver>();
    EXPECT_TRUE(SceneManager::BroadcastMessage("Ping"));
    EXPECT_EQ(spawner->spawned, 1);
    EXPECT_EQ(first->pings, 1);
    EXPECT_EQ(keptChild->pings, 1);
    EXPECT_FALSE(SceneManager::BroadcastMessage("Nobody"));
}

TEST_F(Messages, InvokeCallsByNameAfterGameTimeAndCanBeCancelled) {
    auto* r = GameObject::Create("a")->AddComponent<Receiver>();
    Step();
    r->Invoke("Ping", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    // 0.45 s stays short of the 0.5 s delay, and the next 0.1 s passes it.
    RunFor(0.45);
    EXPECT_EQ(r->pings, 0);
    RunFor(0.1);
    EXPECT_EQ(r->pings, 1);
    EXPECT_FALSE(r->IsInvoking("Ping"));

    r->InvokeRepeating("Ping", 0.1f, 0.1f);
    RunFor(0.35);
    // The repeats fall at 0.1, 0.2 and 0.3 s of the 0.35 s run: three calls on top of the earlier
    // one.
    EXPECT_EQ(r->pings, 4);
    r->CancelInvoke("Ping");
    RunFor(0.5);
    EXPECT_EQ(r->pings, 4);

    // Frozen time freezes invokes; a destroyed behaviour's invokes are dropped.
    Time::timeScale = 0.0f;
    r->Invoke("Ping", 0.1f);
    RunFor(1.0);
    EXPECT_EQ(r->pings, 4);
    // Time runs again before the object is destroyed, so the pending 0.1 s invoke would come due
    // in the run below if it were still held.
    Time::timeScale = 1.0f;
    Object::Destroy(r->gameObject());
    Step();
    RunFor(0.5);
    EXPECT_EQ(engine->runningBehaviours(), 0u);
}

}  // namespace

namespace {

// A child's OnDestroy that asks its parent's behaviour for an invoke, after the engine let go of
// the parent's behaviours: the invoke must not outlive them.
TEST_F(Messages, InvokeAskedOfABehaviourAlreadyBeingDestroyedIsDropped) {
    struct AsksParent : Behaviour {
        void OnDestroy() override {
            // The 0.1 s delay ends well inside the 0.3 s run below, so an invoke that survived
            // would be seen there.
            if (auto* r = GetComponentInParent<Receiver>()) r->Invoke("Ping", 0.1f);
        }
    };
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<Receiver>();
    GameObject::Create("child", parent->transform())->AddComponent<AsksParent>();
    Step();
    Object::Destroy(parent);
    Step();
    RunFor(0.3);  // the invoke would call into the freed receiver here
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
}

// A receiver that moves its object out of the parent mid-broadcast (an effect detaching itself
// on "OnDie") must not make the next sibling miss the message.
TEST_F(Messages, BroadcastReachesEverySiblingWhenOneLeavesItsParent) {
    struct Leaver : Receiver {
        // Leaving shifts the later siblings down: "after" moves from index 1 to 0, and a walk by
        // index that went on to 1 would pass it by.
        void Leave() { transform()->SetParent(nullptr); }
        const MessageTable* Messages() const override {
            static const MessageTable t = MessageTable::Of<Leaver>({{"Ping", &Leaver::Leave}}, Receiver::Messages());
            return &t;
        }
    };
    auto* root = GameObject::Create("root");
    GameObject::Create("leaver", root->transform())->AddComponent<Leaver>();
    auto* after = GameObject::Create("after", root->transform())->AddComponent<Receiver>();
    EXPECT_TRUE(root->BroadcastMessage("Ping"));
    EXPECT_EQ(after->pings, 1);
}

}  // namespace
