#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

class DestroyQueueTest : public testing_support::EngineTest {};

// An object queued for destruction outside a frame and then swept away by a scene load must
// not be destroyed a second time at the end of that frame.
TEST_F(DestroyQueueTest, QueuedDestroyOfAnObjectASceneLoadRemoved) {
    engine::SceneManager::Register("Next", [] { engine::GameObject::Create("Fresh"); });
    engine::GameObject* old = engine::GameObject::Create("Old");
    engine::Ref<engine::GameObject> handle(old);
    engine::Object::Destroy(old);
    engine::SceneManager::LoadSceneAsync("Next");
    Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(engine::GameObject::Find("Fresh"));
}

}  // namespace
