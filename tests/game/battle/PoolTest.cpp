/*
 * Checks the ways of reusing game objects: a fixed ring, a queue that grows, stacks of thrown
 * weapons, and the world effects that play out of rings. The ring hands its slots out in turn
 * without asking whether they are still in use, while the queue and the stacks get an object back
 * only when it is returned. Each test builds its pool from small templates registered in SetUp,
 * which must be in place before a pool loads them. Where an object hangs in the hierarchy and
 * whether it is active show if it is idle or handed out.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/GameObjectPool.h"
#include "game/battle/GameObjectQueue.h"
#include "game/units/ThrowWeaponPool.h"
#include "game/common/WorldEffects.h"
#include "game/units/MonsterThrowWeapon.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Prefab;

// An empty component that gives the queues a type to look for; a template without it is of no use
// to them.
class Item : public engine::Behaviour {};

void RegisterTemplate(const std::string& path, std::function<void(GameObject&)> build) {
    // The prefab is named after the last part of its path, so "Effects/ThrowWeapon/Axe" gives
    // "Axe". With no slash, rfind returns npos, adding 1 wraps to 0 and the whole path is the
    // name.
    const std::string name = path.substr(path.rfind('/') + 1);
    // Name and builder are captured by value because the loader outlives this call.
    engine::Resources::Register<Prefab>(path, [name, build = std::move(build)] {
        return std::make_shared<Prefab>(name, build);
    });
}

class PoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTemplate("Effects/HitWorld", [](GameObject& g) {
            // Deliberately not 1, so the ring test can see that pooled copies have their scale set
            // to 1.
            g.transform()->localScale = {3, 3, 3};
            auto* ps = g.AddComponent<engine::ParticleSystem>();
            // Neither the particles nor the sound start by themselves, so if they are playing
            // later, PlayEffect started them.
            ps->playOnAwake = false;
            ps->loop = false;
            auto* src = g.AddComponent<engine::AudioSource>();
            src->playOnAwake = false;
            src->clip = engine::AudioClip::Synthesize("tick", 0.5f, [](float) { return 0.1f; });
        });
        RegisterTemplate("Items/Gold", [](GameObject& g) { g.AddComponent<Item>(); });
        RegisterTemplate("Effects/ThrowWeapon/Axe", [](GameObject& g) { g.AddComponent<game::MonsterThrowWeapon>(); });
        RegisterTemplate("Effects/ThrowWeapon/Spear", [](GameObject& g) { g.AddComponent<game::MonsterThrowWeapon>(); });
        root = GameObject::Create("Root");
    }
    GameObject* root = nullptr;
};

TEST_F(PoolTest, RingHandsOutInTurnAndReusesTheOldest) {
    game::GameObjectPool pool(3, "Effects/HitWorld", root->transform());
    ASSERT_EQ(pool.Count, 3);
    GameObject* got[4];
    // Four requests on three slots: the last one wraps round to the first object.
    for (auto& g : got) g = pool.Get();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(got[i], nullptr);
        EXPECT_FALSE(got[i]->activeSelf());
        EXPECT_EQ(got[i]->transform()->parent(), root->transform());
        EXPECT_EQ(got[i]->transform()->localScale, glm::vec3(1.0f));
    }
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    got[0]->SetActive(true);    // still showing
    EXPECT_EQ(got[3], got[0]);  // taken anyway
}

TEST_F(PoolTest, RingWithoutTemplateGivesNothingEveryTime) {
    game::GameObjectPool pool(2, "Effects/Missing");
    EXPECT_EQ(pool.Count, 2);
    // Five calls go round the two empty slots more than twice, so a missing template must give
    // null on later turns as well as on the first.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pool.Get(), nullptr);
    // With no slots there is no index to wrap to, and Get must still return null.
    game::GameObjectPool empty(0, "Effects/HitWorld");
    EXPECT_EQ(empty.Get(), nullptr);
}

TEST_F(PoolTest, QueueGrowsOnDemandAndKeepsWhatComesBack) {
    game::GameObjectQueue<Item> queue;
    queue.Init(engine::Resources::Load<Prefab>("Items/Gold"), root->transform(), 2);
    ASSERT_EQ(queue.Count(), 2u);

    Item* a = queue.Pop();
    Item* b = queue.Pop();
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->gameObject()->activeSelf());  // prepared copies come out idle; the caller activates
    // The two prepared copies are out, so this one is made on the spot and, unlike them, comes out
    // active.
    Item* fresh = queue.Pop();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
    EXPECT_EQ(fresh->transform()->parent(), root->transform());
    EXPECT_EQ(queue.Count(), 0u);

    for (Item* it : {a, b, fresh}) {
        // Moved away from the root first, so that finding it there again proves the return puts it
        // back.
        it->gameObject()->transform()->SetParent(nullptr);
        // The template adds only Item, so the PoolableObject used here was attached by the queue.
        it->GetComponent<game::PoolableObject>()->ReturnToPool();
    }
    EXPECT_EQ(queue.Count(), 3u);  // one more than it was built with
    EXPECT_FALSE(fresh->gameObject()->activeSelf());
    EXPECT_EQ(fresh->transform()->parent(), root->transform());

    // First in, first out; a second return of an idle object is ignored.
    a->GetComponent<game::PoolableObject>()->ReturnToPool();
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_EQ(queue.Pop(), a);
    EXPECT_EQ(queue.Pop(), b);
    EXPECT_EQ(queue.Pop(), fresh);
}

TEST_F(PoolTest, QueueSparesServeABurstBeforeAnyObjectIsMade) {
    game::GameObjectQueue<Item> queue;
    // One queued copy and two spares make three children under the root, though Count reports only
    // the one.
    queue.Init(engine::Resources::Load<Prefab>("Items/Gold"), root->transform(), 1, 2);
    EXPECT_EQ(queue.Count(), 1u);  // the spares are held back, not queued
    ASSERT_EQ(root->transform()->childCount(), 3);

    std::vector<Item*> out;
    for (int i = 0; i < 3; ++i) out.push_back(queue.Pop());
    ASSERT_TRUE(out[0] && out[1] && out[2]);
    EXPECT_EQ(root->transform()->childCount(), 3);  // nothing new made
    EXPECT_FALSE(out[0]->gameObject()->activeSelf());
    EXPECT_TRUE(out[1]->gameObject()->activeSelf());  // a spare comes out as a fresh one would
    EXPECT_TRUE(out[2]->gameObject()->activeSelf());
    EXPECT_NE(out[1], out[2]);
    out.push_back(queue.Pop());  // the spares spent: made now
    ASSERT_NE(out[3], nullptr);
    EXPECT_EQ(root->transform()->childCount(), 4);

    for (Item* it : out) it->GetComponent<game::PoolableObject>()->ReturnToPool();
    // One prepared, two spares and one made on demand: once returned, they all join the queue, and
    // the spares are not set apart again.
    EXPECT_EQ(queue.Count(), 4u);
    for (Item* it : out) EXPECT_EQ(queue.Pop(), it);  // back in the order they went out
}

TEST_F(PoolTest, QueueIgnoresObjectsWithoutItsComponent) {
    game::GameObjectQueue<Item> queue;
    queue.Init(engine::Resources::Load<Prefab>("Items/Gold"), root->transform(), 1);
    auto* stranger = GameObject::Create("Stranger")->AddComponent<game::PoolableObject>();
    // It can be pooled but has no Item, so the queue must refuse it and leave it active and
    // without a parent.
    queue.Push(stranger);
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_TRUE(stranger->gameObject()->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), nullptr);

    game::GameObjectQueue<Item> wrongTemplate;
    wrongTemplate.Init(engine::Resources::Load<Prefab>("Effects/HitWorld"), root->transform(), 2);
    EXPECT_EQ(wrongTemplate.Count(), 0u);
    // Making one on demand fails as well, since a new copy of this template would also lack Item.
    EXPECT_EQ(wrongTemplate.Pop(), nullptr);
}

TEST_F(PoolTest, SceneLoadSendsObjectsInUseBackOnce) {
    engine::SceneManager::Register("Next", [] {});
    // The pooled objects hang under the root, so it has to survive the load or they would go with
    // the old scene.
    engine::DontDestroyOnLoad(root);
    game::GameObjectQueue<Item> queue;
    queue.Init(engine::Resources::Load<Prefab>("Items/Gold"), root->transform(), 3);
    Item* out = queue.Pop();
    out->gameObject()->SetActive(true);

    engine::SceneManager::LoadSceneAsync("Next");
    // The load is asynchronous, so frames have to pass before its effect on the queue can be
    // checked.
    Step();
    Step();
    // Two idle copies plus the one in use; a double return would give 4.
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_FALSE(out->gameObject()->activeSelf());
}

TEST_F(PoolTest, ThrowWeaponStacksFillPerTemplateAndGrowOnlyWhenPushedBack) {
    auto* pool = GameObject::Create("ThrowWeaponPool")->AddComponent<game::ThrowWeaponPool>();
    ASSERT_EQ(game::ThrowWeaponPool::instance(), pool);
    ASSERT_EQ(pool->throwWeaponDic.size(), 2u);
    // A reference, so the later checks see the live stack shrink and grow.
    auto& axes = pool->throwWeaponDic["Axe"];
    ASSERT_EQ(axes.size(), 20u);
    EXPECT_EQ(axes[0]->gameObject()->name, "Axe");
    EXPECT_FALSE(axes[0]->gameObject()->activeSelf());

    auto axe = engine::Resources::Load<Prefab>("Effects/ThrowWeapon/Axe");
    std::vector<game::MonsterThrowWeapon*> thrown;
    for (int i = 0; i < 20; ++i) thrown.push_back(pool->GetThrowWeapon(*axe));
    EXPECT_TRUE(axes.empty());
    game::MonsterThrowWeapon* extra = pool->GetThrowWeapon(*axe);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->gameObject()->name, "Axe");
    EXPECT_EQ(extra->transform()->parent(), pool->transform());
    EXPECT_TRUE(axes.empty());  // not stacked until it comes back

    // The extra weapon joins the 20 that were thrown, so the stack ends one larger than it began,
    // at 21. The spears are kept under their own name and stay at 20.
    pool->PushThrowWeapon(extra);
    for (auto* tw : thrown) pool->PushThrowWeapon(tw);
    EXPECT_EQ(axes.size(), 21u);
    EXPECT_EQ(pool->throwWeaponDic["Spear"].size(), 20u);
}

TEST_F(PoolTest, WorldEffectPlaysFromItsRingAtThePlace) {
    auto* fx = game::WorldEffects::instance();
    EXPECT_EQ(fx->gameObject()->name, "WorldEffects");
    fx->Init();
    // Checked with count before any indexing, because operator[] would add an empty entry for a
    // missing name.
    ASSERT_EQ(fx->effectPoolDic.count("level"), 1u);
    EXPECT_EQ(fx->effectPoolDic["level"].Count, 5);
    EXPECT_EQ(fx->effectPoolDic["OBJbreakBox"].Count, 2);

    fx->PlayEffect("level", {1, 2, 3}, {1, 0, 0});
    GameObject* first = fx->effectPoolDic["level"].List[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_NEAR(glm::length(first->transform()->position() - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(first->transform()->forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_TRUE(first->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(first->GetComponent<engine::AudioSource>()->isPlaying());

    // The optional last argument hangs the effect under another transform, here the root.
    fx->PlayEffect("level", {0, 0, 0}, {0, 0, 1}, root->transform());
    EXPECT_EQ(fx->effectPoolDic["level"].List[1].Get()->transform()->parent(), root->transform());
    // With the two plays above, these three use up the ring of five, so the next play falls on the
    // first slot again.
    for (int i = 0; i < 3; ++i) fx->PlayEffect("level", {0, 0, 0}, {0, 0, 1});
    // Lets the first effect run for a while; without a time above zero the restart checked below
    // would prove nothing.
    Step(0.05, 2);
    auto* firstFx = first->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(firstFx->isEmitting());
    ASSERT_GT(firstFx->time(), 0.0f);
    fx->PlayEffect("level", {5, 5, 5}, {0, 0, 1});  // sixth: the first again, from the beginning
    EXPECT_NEAR(glm::length(first->transform()->position() - glm::vec3(5, 5, 5)), 0.0f, 1e-5f);
    EXPECT_EQ(firstFx->time(), 0.0f);
    EXPECT_EQ(firstFx->particleCount(), 0);

    fx->PlayEffect("spark", {0, 0, 0}, {0, 0, 1});    // template missing: empty slots
    fx->PlayEffect("nothing", {0, 0, 0}, {0, 0, 1});  // no pool
    fx->Init();                                       // a stage reload rebuilds the pools
    Step();
    EXPECT_FALSE(fx->effectPoolDic["level"].List[0].Get()->activeSelf());
    // Only the new "level" ring is left: the old copies are gone after the step, and pools whose
    // template is missing add no children.
    EXPECT_EQ(fx->transform()->children().size(), 5u);
}

}  // namespace
