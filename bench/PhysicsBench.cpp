#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/AllocCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;

// A monster as the battle builds it: a controller capsule and three hit colliders on bones.
GameObject* Monster(int i) {
    auto* go = GameObject::Create("monster");
    go->layer = engine::LayerMask::NameToLayer("Enemy");
    // NOLINTNEXTLINE(bugprone-integer-division): the row
    go->transform()->SetPosition({float(i % 5) * 2.0f - 4.0f, 0.0f, 8.0f + float(i / 5) * 3.0f});
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->center = {0, 1, 0};
    cc->radius = 0.5f;
    auto bone = [&](const char* name, glm::vec3 at) {
        auto* b = GameObject::Create(name, go->transform());
        b->layer = go->layer;
        b->transform()->localPosition = at;
        return b;
    };
    bone("Head", {0, 1.7f, 0})->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    auto* body = bone("Body", {0, 1.1f, 0})->AddComponent<engine::CapsuleCollider>();
    body->radius = 0.3f;
    body->height = 0.9f;
    bone("Legs", {0, 0.4f, 0})->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.8f, 0.3f};
    return go;
}

std::vector<engine::Ray> Rays() {
    std::vector<engine::Ray> rays;
    for (int i = 0; i < 10000; ++i) {
        float x = float(i % 100) / 100.0f * 10.0f - 5.0f;
        float y = float(i / 100) / 100.0f * 2.0f;  // NOLINT(bugprone-integer-division): the row
        rays.emplace_back(glm::vec3(0, 1.2f, 0), glm::vec3(x, y - 1.2f + 1.0f, 20.0f));
    }
    return rays;
}

struct Scene {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    Scene() {
        auto* floor = GameObject::Create("ground");
        floor->layer = engine::LayerMask::NameToLayer("Level");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
        for (int i = 0; i < 20; ++i) Monster(i);
        clock.Advance(0.02);
        engine.Step();
    }
};

// 10,000 all-hits rays per iteration through 20 monsters, as the weapon casts them.
void BM_RaycastAllMonsters(benchmark::State& state) {
    Scene scene;
    auto rays = Rays();
    std::vector<engine::RaycastHit> hits;
    hits.reserve(64);
    uint32_t mask = engine::LayerMask::GetMask({"Enemy", "Bullet"});
    size_t total = 0;
    bench::RunCountingAllocations(
        state,
        [&](int64_t) {
            for (const auto& r : rays) total += size_t(engine::Physics::RaycastAll(r, hits, 200.0f, mask));
        },
        "heap_allocs");
    benchmark::DoNotOptimize(total);
    state.counters["ns_per_ray"] = benchmark::Counter(double(state.iterations()) * double(rays.size()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits_per_ray"] = double(total) / (double(state.iterations()) * double(rays.size()));
}
BENCHMARK(BM_RaycastAllMonsters)->Unit(benchmark::kMillisecond);

// The same rays on a bare Bullet world holding the same shapes, for speed. Its hit count runs a
// little higher than the engine's: Bullet's convex-cast ray test stops within a tolerance of a
// surface, so rays that pass close by a box's edge count as hits and rays that start just outside
// a shape count as starting inside (the engine's exact tests are checked against exact answers).
void BM_RaycastAllBareBullet(benchmark::State& state) {
    Scene scene;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    std::vector<std::unique_ptr<btCollisionObject>> copies;
    auto& objects = engine::PhysicsWorld::Get().world()->getCollisionObjectArray();
    int enemyGroup = 1 << engine::LayerMask::NameToLayer("Enemy");
    for (int i = 0; i < objects.size(); ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(objects[i]->getCollisionShape());
        o->setWorldTransform(objects[i]->getWorldTransform());
        world.addCollisionObject(o.get(), objects[i]->getBroadphaseHandle()->m_collisionFilterGroup, -1);
        copies.push_back(std::move(o));
    }
    world.updateAabbs();
    auto rays = Rays();
    size_t total = 0;
    for (auto _ : state) {
        for (const auto& r : rays) {
            glm::vec3 to = r.origin + r.direction * 200.0f;
            btVector3 a(r.origin.x, r.origin.y, r.origin.z), b(to.x, to.y, to.z);
            btCollisionWorld::AllHitsRayResultCallback cb(a, b);
            cb.m_collisionFilterMask = enemyGroup;
            world.rayTest(a, b, cb);
            total += size_t(cb.m_collisionObjects.size());
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["ns_per_ray"] = benchmark::Counter(double(state.iterations()) * double(rays.size()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits_per_ray"] = double(total) / (double(state.iterations()) * double(rays.size()));
}
BENCHMARK(BM_RaycastAllBareBullet)->Unit(benchmark::kMillisecond);

// A walker like a monster: moves its controller every physics step with gravity, up and
// down its own lane (crowds that push into each other cost more: each blocked move slides
// and tries a step).
class Walker final : public engine::Behaviour {
public:
    engine::CharacterController* cc = nullptr;
    float fall = 0, clock = 0, heading = 1;
    bool crowd = false;  // all head for the same point and jam there
    void Start() override { cc = GetComponent<engine::CharacterController>(); }
    void FixedUpdate() override {
        float dt = engine::Time::deltaTime;
        if (crowd) {
            fall = cc->isGrounded() ? 0.0f : fall + dt;
            glm::vec3 to = -transform()->position();
            to.y = 0;
            glm::vec3 step = glm::length(to) > 0.1f ? glm::normalize(to) * 2.0f * dt : glm::vec3(0);
            cc->Move({step.x, -fall, step.z});
            return;
        }
        clock += dt;
        if (clock > 2.0f) {
            clock = 0;
            heading = -heading;
        }
        fall = cc->isGrounded() ? 0.0f : fall + dt;
        cc->Move({0.3f * dt, -fall, heading * 2.0f * dt});
    }
};

std::shared_ptr<engine::AnimatorController> WalkController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("Move", engine::AnimatorControllerParameterType::Float);
    int attack = c->AddParameter("ReqAttack", engine::AnimatorControllerParameterType::Trigger);
    auto walk = std::make_shared<engine::AnimationClip>();
    walk->name = "Walk";
    walk->loop = true;
    walk->curves.push_back({"", "Move", engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}})});
    engine::BoneTrack arm;
    arm.path = "Body";
    arm.y = engine::AnimationCurve({{0, 1.0f}, {0.5f, 1.2f}, {1, 1.0f}});
    arm.rotations = {{0, glm::quat(1, 0, 0, 0)}, {1, engine::Quaternion::Euler(0, 90, 0)}};
    walk->bones.push_back(arm);
    walk->events.push_back({0.5f, "Step", engine::AnimationEvent::Arg::None, 0, 0, {}});
    auto hit = std::make_shared<engine::AnimationClip>(*walk);
    hit->name = "Attack";
    hit->loop = false;
    hit->length = 0.7f;
    c->AddClip(walk);
    c->AddClip(hit);
    auto& d = c->edit();
    engine::AnimatorControllerLayer layer;
    layer.name = "Base";
    layer.states = {{"Walk", "Base.Walk", 0, 1.0f, -1}, {"Attack", "Base.Attack", 1, 1.0f, -1}};
    layer.transitions.push_back({0, 1, {{engine::AnimatorCondition::Mode::If, attack, 0}}, false, 1.0f, false});
    layer.transitions.push_back({1, 0, {}, true, 1.0f, false});
    d.layers.push_back(layer);
    return c;
}

// One frame of a battle's moving parts: 30 animators and 15 walking controllers, walking
// their lanes (0) or jammed together (1).
void BM_FrameAnimatorsAndControllers(benchmark::State& state) {
    Scene scene;
    auto controller = WalkController();
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 30; ++i) {
        auto* go = GameObject::Create("rig");
        GameObject::Create("Body", go->transform());
        auto* a = go->AddComponent<engine::Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    for (int i = 0; i < 15; ++i) {
        auto* go = GameObject::Create("walker");
        go->layer = engine::LayerMask::NameToLayer("Enemy");
        // NOLINTNEXTLINE(bugprone-integer-division): the row
        go->transform()->SetPosition({float(i % 5) * 3.0f - 6.0f, 0.05f, -30.0f + float(i / 5) * 6.0f});
        auto* cc = go->AddComponent<engine::CharacterController>();
        cc->center = {0, 1, 0};
        go->AddComponent<Walker>()->crowd = state.range(0) != 0;
    }
    for (int i = 0; i < 60; ++i) {
        scene.clock.Advance(1.0 / 60.0);
        scene.engine.Step();
    }
    bench::RunCountingAllocations(state, [&](int64_t frame) {
        if (frame % 20 == 0) animators[size_t(frame / 20) % animators.size()]->SetTrigger("ReqAttack");
        scene.clock.Advance(1.0 / 60.0);
        scene.engine.Step();
    });
}
BENCHMARK(BM_FrameAnimatorsAndControllers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Counts what reaches it, as pickups and zones do.
class Toucher final : public engine::Behaviour {
public:
    int touches = 0;
    void OnTriggerEnter(engine::Collider&) override { ++touches; }
    void OnTriggerExit(engine::Collider&) override { ++touches; }
    void OnCollisionEnter(engine::Collision&) override { ++touches; }
};

// Contacts starting and ending every frame: 20 bodies bouncing on the ground through 10
// trigger zones, as items and rockets cross pickups and portals.
void BM_ContactChurn(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 10; ++i) {
        auto* zone = GameObject::Create("zone");
        zone->transform()->SetPosition({float(i) * 2.0f - 10.0f, 0.5f, 0.0f});
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->size = {1.5f, 1.0f, 6.0f};
        box->isTrigger = true;
        zone->AddComponent<Toucher>();
    }
    std::vector<engine::Rigidbody*> bodies;
    std::vector<Toucher*> touchers;
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::Create("item");
        go->transform()->SetPosition({float(i) - 10.0f, 1.0f + float(i % 3), float(i % 4) - 2.0f});
        go->AddComponent<engine::SphereCollider>()->radius = 0.25f;
        bodies.push_back(go->AddComponent<engine::Rigidbody>());
        touchers.push_back(go->AddComponent<Toucher>());
    }
    int64_t frames = 0;
    uint64_t allocs = 0, bullet = 0;
    for (auto _ : state) {
        // Kick them up again now and then so contacts keep beginning and ending.
        if (frames % 60 == 0)
            for (auto* b : bodies) b->SetVelocity({float((frames / 60) % 3) - 1.0f, 3.0f, 0.0f});
        scene.clock.Advance(1.0 / 60.0);
        const uint64_t before = bench::AllocationCount(), bulletBefore = bench::BulletAllocationCount();
        scene.engine.Step();
        if (frames >= 60) {  // after the pair pools have grown
            allocs += bench::AllocationCount() - before;
            bullet += bench::BulletAllocationCount() - bulletBefore;
        }
        ++frames;
    }
    int touches = 0;
    for (auto* t : touchers) touches += t->touches;
    const double counted = double(frames > 60 ? frames - 60 : 1);
    state.counters["heap_allocs_per_frame"] = double(allocs) / counted;
    state.counters["bullet_allocs_per_frame"] = double(bullet) / counted;
    state.counters["contacts_per_frame"] = double(touches) / double(frames ? frames : 1);
}
BENCHMARK(BM_ContactChurn)->Unit(benchmark::kMicrosecond);

// The player's rigid capsule on the floor between two monsters, walked a little to and fro by
// hand as the move joystick does: resting contacts every step, nothing beginning or ending.
void BM_PlayerAtRest(benchmark::State& state) {
    Scene scene;
    auto* player = GameObject::Create("Player");
    player->layer = engine::LayerMask::NameToLayer("Player");
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0.0f, 0.9f, 0.0f};
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->mass = 60.0f;
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    for (int i = 0; i < 2; ++i) {
        auto* m = GameObject::Create("monster");
        m->layer = engine::LayerMask::NameToLayer("Enemy");
        m->transform()->SetPosition({i ? 0.85f : -0.85f, 0.0f, 0.0f});
        m->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
    }
    for (int i = 0; i < 120; ++i) {
        scene.clock.Advance(1.0 / 60.0);
        scene.engine.Step();
    }
    bench::RunCountingAllocations(state, [&](int64_t frame) {
        const float step = (frame / 30) % 2 ? 0.005f : -0.005f;
        player->transform()->SetPosition(player->transform()->position() + glm::vec3(0, 0, step));
        scene.clock.Advance(1.0 / 60.0);
        scene.engine.Step();
    });
}
BENCHMARK(BM_PlayerAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
