/*
 * Checks when a scene load takes effect and which objects outlive it. LoadSceneAsync only queues a
 * load of a known scene; within the next Step the old objects go, the build function given to
 * Register runs and sceneLoaded fires, while objects marked with DontDestroyOnLoad stay.
 */
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    // Static, so the count outlives the objects it counts; a test sets it to 0 before relying on
    // it.
    static inline int destroyed = 0;
    int updates = 0;
    void Update() override { ++updates; }
    void OnDestroy() override { ++destroyed; }
};

class Scenes : public testing_support::EngineTest {};

TEST_F(Scenes, LoadCompletesOnALaterFrameAndOnlySurvivorsLiveOn) {
    int builds = 0;
    SceneManager::Register("Main", [&] {
        ++builds;
        GameObject::Create("stage")->AddComponent<Counter>();
    });
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name); });

    auto* keeper = GameObject::Create("keeper");
    auto* keeperCounter = keeper->AddComponent<Counter>();
    DontDestroyOnLoad(keeper);
    auto* temp = GameObject::Create("temp");
    // A Ref turns false once its object is destroyed, which the raw pointer temp could not show.
    Ref<GameObject> tempRef(temp);
    Counter::destroyed = 0;

    auto op = SceneManager::LoadSceneAsync("Main");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(builds, 0);
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(tempRef);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    Ref<GameObject> firstStage(GameObject::Find("stage"));
    EXPECT_TRUE(firstStage);

    SceneManager::LoadSceneAsync("Main");
    Step();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(firstStage);                       // the first build's objects are gone...
    EXPECT_TRUE(GameObject::Find("stage"));         // ...and a fresh tree stands
    EXPECT_EQ(GameObject::Find("keeper"), keeper);  // the survivor lived through both loads
    // The keeper is updated once in each of the two Steps; the one destroyed Counter is the first
    // stage's, as temp carried none.
    EXPECT_EQ(keeperCounter->updates, 2);
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main", "Main"}));
}

TEST_F(Scenes, UnknownSceneIsReportedAndChangesNothing) {
    auto* go = GameObject::Create("stay");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone);
    Step();
    EXPECT_EQ(GameObject::Find("stay"), go);
}

}  // namespace
