/*
 * Checks the physics layer with small scenes: ray and overlap queries, trigger and collision
 * callbacks, rigid bodies and the character controller. A test places its objects, runs Step or
 * RunFor where the simulation has to catch up, and compares the outcome with distances and speeds
 * worked out from the sizes given. Small behaviours attached to the objects record the callbacks,
 * or change the scene from inside them. The layer collision matrix outlives a single test, so both
 * fixtures reset it when they finish.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;

// Records the contacts its object receives.
class ContactLog : public engine::Behaviour {
public:
    // One name per callback, so the size of a list also shows whether a contact was reported
    // twice.
    std::vector<std::string> entered, exited;
    // Holds copies, so the tests can read the contacts after the callback has returned.
    std::vector<engine::Collision> collisions;
    void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.gameObject()->name); }
    void OnTriggerExit(engine::Collider& other) override { exited.push_back(other.gameObject()->name); }
    void OnCollisionEnter(engine::Collision& c) override { collisions.push_back(c); }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // Done here and not at the end of a test, so the matrix is restored even when an ASSERT
        // leaves the test body early.
        Physics::ResetCollisionMatrix();
        EngineTest::TearDown();
    }

    // Makes an upright capsule centred on the position. The height includes both round ends: 1.8
    // with a radius of 0.4 leaves a straight part of 1.8 - 0.8 = 1.0.
    GameObject* Capsule(const std::string& name, glm::vec3 pos, const char* layer = "Enemy") {
        auto* go = GameObject::Create(name);
        go->layer = LayerMask::NameToLayer(layer);
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<engine::CapsuleCollider>();
        c->radius = 0.4f;
        c->height = 1.8f;
        return go;
    }
    // The size gives whole edge lengths, not half ones: a box of depth 0.5 centred at z = 12 has
    // its near face at 11.75.
    GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, const char* layer = "Level") {
        auto* go = GameObject::Create(name);
        go->layer = LayerMask::NameToLayer(layer);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    // Keeps the order of the hits and drops no duplicates; callers that care only about which
    // objects were hit sort the result.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> n;
        n.reserve(hits.size());
        for (auto& h : hits) n.push_back(h.collider->gameObject()->name);
        return n;
    }
};

TEST_F(PhysicsTest, RayThroughMonstersAndWallKeepsBulletOrderAndHonoursMask) {
    Capsule("m1", {0, 1, 5});
    Capsule("m2", {0, 1, 10});
    Capsule("m3", {0, 1, 15});
    // The wall is made last but stands between m2 and m3, so the order of creation differs from
    // the order of distance.
    Box("wall", {0, 1, 12}, {4, 4, 0.5f});
    Ray ray({0, 1, 0}, {0, 0, 1});

    auto all = Physics::RaycastAll(ray, 100.0f, LayerMask::GetMask({"Enemy", "Level"}));
    auto names = Names(all);
    // Sorted by name because this check is only about which objects were hit; the order is
    // compared separately below.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"m1", "m2", "m3", "wall"}));

    // The order is exactly what Bullet's own all-hits query reports.
    btCollisionWorld::AllHitsRayResultCallback raw(btVector3(0, 1, 0), btVector3(0, 1, 100));
    engine::PhysicsWorld::Get().world()->rayTest(btVector3(0, 1, 0), btVector3(0, 1, 100), raw);
    // The sizes must agree before the loop, which uses the same index for both lists.
    ASSERT_EQ(raw.m_collisionObjects.size(), int(all.size()));
    for (int i = 0; i < raw.m_collisionObjects.size(); ++i)
        EXPECT_EQ(engine::PhysicsWorld::ColliderOf(raw.m_collisionObjects[i], -1), all[size_t(i)].collider);

    // A capsule is met at its centre less its radius, so m1 gives 5 - 0.4 = 4.6, and the wall
    // gives 12 - 0.25 = 11.75. The ray starts at z = 0, so the distance and the z of the hit point
    // are the same number.
    for (auto& h : all) {
        float expect = h.collider->gameObject()->name == "wall" ? 11.75f
                       : h.collider->gameObject()->name == "m1" ? 4.6f
                       : h.collider->gameObject()->name == "m2" ? 9.6f
                                                                : 14.6f;
        EXPECT_NEAR(h.distance, expect, 0.02f) << h.collider->gameObject()->name;
        EXPECT_NEAR(h.normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(h.point.z, expect, 0.02f);
    }

    auto enemies = Names(Physics::RaycastAll(ray, 100.0f, LayerMask::GetMask({"Enemy"})));
    std::sort(enemies.begin(), enemies.end());
    EXPECT_EQ(enemies, (std::vector<std::string>{"m1", "m2", "m3"}));

    RaycastHit hit;
    // The single-hit query reports the nearest collider that the mask lets through: with only
    // Level allowed, m1 and m2 in front of the wall are passed over.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, LayerMask::GetMask({"Level"})));
    EXPECT_EQ(hit.collider->gameObject()->name, "wall");
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, LayerMask::Everything));
    EXPECT_EQ(hit.collider->gameObject()->name, "m1");
}

TEST_F(PhysicsTest, RaysMeetEachShapeExactly) {
    auto* capsule = Capsule("capsule", {0, 1, 0});  // radius 0.4, height 1.8: from 0.1 to 1.9
    auto* lying = Capsule("lying", {10, 1, 0});
    // Direction 0 lays the capsule along x, so it reaches from 10 - 0.9 = 9.1 to 10.9 and its top
    // is at 1.4. A ray from x = 5 therefore travels 4.1, and one from y = 5 straight down travels
    // 3.6.
    lying->GetComponent<engine::CapsuleCollider>()->direction = 0;
    auto* box = Box("box", {20, 1, 0}, {2, 2, 2});
    // The turn points an edge at the ray. That edge lies sqrt(2) = 1.414 before the centre, and
    // 0.3 to the side the surface has receded to 1.114, so a ray from z = -5 travels 3.886 and
    // meets a slanted face.
    box->transform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({30, 1, 0});
    // The offset puts the ball's centre at y = 2. With a radius of 0.5 its top is at 2.5, so a ray
    // from y = 5 travels 2.5.
    ball->AddComponent<engine::SphereCollider>()->center = {0, 1, 0};
    auto* body = GameObject::Create("body");
    body->transform()->SetPosition({40, 1, 0});
    // The box sits 1 in front of the body's origin, so its front face is at z = 1.5 and a ray from
    // z = 5 travels 3.5. Ignoring the offset would give 4.5.
    body->AddComponent<engine::BoxCollider>()->center = {0, 0, 1};
    body->AddComponent<engine::Rigidbody>()->isKinematic = true;
    (void)capsule;

    struct Case {
        glm::vec3 origin, direction;
        const char* hit;  // nullptr: no hit
        float distance;
        glm::vec3 normal;
    } cases[] = {
        {{0, 1, -5}, {0, 0, 1}, "capsule", 4.6f, {0, 0, -1}},
        {{0, 5, 0}, {0, -1, 0}, "capsule", 3.1f, {0, 1, 0}},
        {{0, 1.2f, 0}, {0, 0, 1}, nullptr, 0, {}},    // starts inside
        {{0, 1.95f, -5}, {0, 0, 1}, nullptr, 0, {}},  // passes over the top
        {{10, 5, 0}, {0, -1, 0}, "lying", 3.6f, {0, 1, 0}},
        {{5, 1, 0}, {1, 0, 0}, "lying", 4.1f, {-1, 0, 0}},
        {{20.3f, 1, -5}, {0, 0, 1}, "box", 5.0f - (std::sqrt(2.0f) - 0.3f), {0.7071f, 0, -0.7071f}},
        {{30, 5, 0}, {0, -1, 0}, "ball", 2.5f, {0, 1, 0}},
        {{40, 1, 5}, {0, 0, -1}, "body", 3.5f, {0, 0, 1}},
    };
    // No Step runs before these rays, so the queries have to see the shapes and positions just as
    // they were set above.
    for (auto& c : cases) {
        RaycastHit h;
        bool hit = Physics::Raycast(Ray(c.origin, c.direction), h, 50.0f);
        // An unexpected result ends the test here, because the lines below read the hit and are
        // only meaningful when there is one.
        ASSERT_EQ(hit, c.hit != nullptr) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        if (!hit) continue;
        EXPECT_EQ(h.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(h.distance, c.distance, 1e-3f) << c.hit;
        EXPECT_NEAR(glm::length(h.normal - c.normal), 0.0f, 1e-3f) << c.hit;
    }
}

TEST_F(PhysicsTest, MaximumDistanceCutsTheRay) {
    Capsule("near", {0, 1, 5});
    Capsule("far", {0, 1, 10});
    Ray ray({0, 1, 0}, {0, 0, 1});
    // The near surfaces are at 5 - 0.4 = 4.6 and 10 - 0.4 = 9.6, and the limits lie 0.1 to either
    // side of them.
    struct Case {
        float maxDistance;
        size_t hits;
    } cases[] = {{4.5f, 0}, {4.7f, 1}, {9.5f, 1}, {9.7f, 2}, {Physics::kInfinity, 2}};
    for (auto& c : cases) EXPECT_EQ(Physics::RaycastAll(ray, c.maxDistance).size(), c.hits) << c.maxDistance;
    EXPECT_FALSE(Physics::Raycast(ray, 4.5f));
}

TEST_F(PhysicsTest, CollidersFollowMovedChildObjects) {
    auto* monster = GameObject::Create("monster");
    auto* bone = GameObject::Create("head", monster->transform());
    bone->layer = LayerMask::NameToLayer("Enemy");
    bone->transform()->localPosition = {0, 1.6f, 0};
    bone->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    // The parent is moved after the child got its collider, so the sphere has to follow its world
    // position: (3, 1.6, 8), met at 8 - 0.2 = 7.8.
    monster->transform()->SetPosition({3, 0, 8});
    Step();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray({3, 1.6f, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 7.8f, 0.01f);

    bone->transform()->localPosition = {0, 3.0f, 0};  // an animation moves the bone
    Step();
    EXPECT_FALSE(Physics::Raycast(Ray({3, 1.6f, 0}, {0, 0, 1})));
    EXPECT_TRUE(Physics::Raycast(Ray({3, 3.0f, 0}, {0, 0, 1})));

    // Only the collider is switched off; the object stays active and in place.
    bone->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    Step();
    EXPECT_FALSE(Physics::Raycast(Ray({3, 3.0f, 0}, {0, 0, 1})));
}

TEST_F(PhysicsTest, BoxesScaledByAnimationGrowAndShrinkInPlace) {
    auto* monster = GameObject::Create("monster");
    auto* belly = GameObject::Create("belly", monster->transform());
    belly->layer = LayerMask::NameToLayer("Enemy");
    belly->transform()->localPosition = {0, 1, 0};
    belly->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    monster->transform()->SetPosition({0, 0, 5});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    // The unscaled box ends at y = 1.5, so a ray at y = 2 passes above it.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 2, 0}, {0, 0, 1})));

    // A swelling clip scales the bone: rays, overlaps and the step all see the new size.
    for (float scale : {3.0f, 1.5f, 0.5f}) {
        // At scale 3 the half size is 1.5, so the near face is at 3.5 and the top at 2.5: the ray
        // at y = 2 and the small sphere at z = 3.6 both find the box. At 1.5 the face is at 4.25
        // and the top at 1.75, and both miss. Going down from 3 shows that the shape does not keep
        // its largest size.
        belly->transform()->localScale = glm::vec3(scale);
        Step();
        ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {0, 0, 1}), hit)) << scale;
        EXPECT_NEAR(hit.distance, 5.0f - 0.5f * scale, 0.01f) << scale;
        EXPECT_EQ(Physics::Raycast(Ray({0, 2, 0}, {0, 0, 1})), scale > 2.0f) << scale;
        EXPECT_EQ(Physics::OverlapSphere({0, 1, 3.6f}, 0.1f).size(), scale > 2.0f ? 1u : 0u) << scale;
    }
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingColliders) {
    Capsule("a", {0, 1, 0});
    Capsule("b", {3, 1, 0});
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<engine::Collider*> found;
    // The sphere spans x from 0.3 to 1.7, so it reaches the side of a at 0.4 but not that of b at
    // 2.6. Its lowest point is y = 0.3, above the floor's top at 0.
    Physics::OverlapSphere({1.0f, 1, 0}, 0.7f, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject()->name, "a");
    // Wide enough for all three: it spans x from -0.5 to 3.5 and reaches below the floor's top.
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0.2f, 0}, 2.0f).size(), 3u);
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0.2f, 0}, 2.0f, LayerMask::GetMask({"Level"})).size(), 1u);
}

TEST_F(PhysicsTest, TriggerEntersOncePerEntryAndAgainAfterLeaving) {
    auto* zone = Box("zone", {0, 1, 0}, {2, 2, 2}, "Default");
    zone->GetComponent<engine::BoxCollider>()->isTrigger = true;
    // Neither object has a rigid body, yet both must be told of the contact.
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* player = Capsule("Player", {0, 1, -5}, "Player");
    auto* log = player->AddComponent<ContactLog>();

    Step(0.02, 5);
    EXPECT_TRUE(log->entered.empty());
    // Boxes whose bounds overlap but shapes do not are no contact.
    player->transform()->SetPosition({1.6f, 1, 1.6f});
    Step(0.02, 3);
    EXPECT_TRUE(log->entered.empty());

    player->transform()->SetPosition({0, 1, 0.5f});
    // Ten steps with the player inside must still give a single entry, since only the start of an
    // overlap counts.
    Step(0.02, 10);
    EXPECT_EQ(log->entered, std::vector<std::string>{"zone"});
    EXPECT_EQ(zoneLog->entered, std::vector<std::string>{"Player"});
    EXPECT_TRUE(log->exited.empty());

    player->transform()->SetPosition({0, 1, -5});
    Step(0.02, 3);
    EXPECT_EQ(log->exited, std::vector<std::string>{"zone"});
    player->transform()->SetPosition({0, 1, 0});
    Step(0.02, 3);
    EXPECT_EQ(log->entered.size(), 2u);
    EXPECT_EQ(zoneLog->entered.size(), 2u);

    // Deactivating inside and coming back counts as a new entry.
    player->SetActive(false);
    Step(0.02, 2);
    player->SetActive(true);
    Step(0.02, 2);
    // The three entries are the first move into the zone, the return after leaving it, and the
    // reactivation inside it.
    EXPECT_EQ(log->entered.size(), 3u);
}

// On entry, switches every collider off (the physics system loses its last member) and
// brings up the first sound source and animator (their systems join), all inside the step.
class ClearsTheStage : public engine::Behaviour {
public:
    std::vector<GameObject*> toHide;
    void OnTriggerEnter(engine::Collider&) override {
        // The list may include this behaviour's own object, so the rest of the callback runs on an
        // object that is already inactive.
        for (GameObject* g : toHide) g->SetActive(false);
        auto* fx = GameObject::Create("fx");
        fx->AddComponent<engine::AudioSource>()->playOnAwake = false;
        fx->AddComponent<engine::Animator>();
    }
};

TEST_F(PhysicsTest, CallbacksMayStartAndStopWholeSystems) {
    auto* zone = Box("zone", {0, 1, 0}, {2, 2, 2}, "Default");
    zone->GetComponent<engine::BoxCollider>()->isTrigger = true;
    auto* player = Capsule("Player", {0, 1, 0}, "Player");
    // With both the zone and the player on the list, no active collider is left once the callback
    // has run.
    zone->AddComponent<ClearsTheStage>()->toHide = {zone, player};
    Step(0.02, 3);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_NE(GameObject::Find("fx"), nullptr);
    Step(0.02, 3);  // the frame loop carries on with the changed set of systems
    zone->SetActive(true);
    player->SetActive(true);
    // Both objects are back at the same place, so the trigger fires again and hides them a second
    // time; that is why the zone is inactive afterwards.
    Step(0.02, 3);
    EXPECT_FALSE(zone->activeSelf());
}

TEST_F(PhysicsTest, IgnoredLayersNeitherTriggerNorBlock) {
    auto* zone = Box("zone", {0, 1, 0}, {2, 2, 2}, "Default");
    zone->GetComponent<engine::BoxCollider>()->isTrigger = true;
    auto* log = zone->AddComponent<ContactLog>();
    // Set before the bullet exists, so the pair is refused from its first step.
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Default"), LayerMask::NameToLayer("Bullet"));
    Capsule("bullet", {0, 1, 0}, "Bullet");
    Step(0.02, 3);
    EXPECT_TRUE(log->entered.empty());
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Default"), LayerMask::NameToLayer("Bullet"), false);
    // The bullet has not moved. Lifting the ban must be enough to report an overlap that was there
    // all along.
    Step(0.02, 3);
    EXPECT_EQ(log->entered, std::vector<std::string>{"bullet"});
}

TEST_F(PhysicsTest, CharacterControllerWalksStopsAtWallAndFallsToGround) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 40});
    Box("wall", {0, 1, 10}, {10, 4, 1});
    auto* go = GameObject::Create("walker");
    go->layer = LayerMask::NameToLayer("Enemy");
    go->transform()->SetPosition({0, 0.1f, 0});
    auto* cc = go->AddComponent<engine::CharacterController>();
    // Puts the object's origin at the feet: a height of 2 centred at y = 1 spans 0 to 2, so a
    // position of y = 0 means standing on the floor.
    cc->center = {0, 1, 0};
    cc->radius = 0.5f;
    cc->height = 2.0f;

    float fall = 0;
    for (int i = 0; i < 300; ++i) {
        // fall is a distance for each move, not a speed. In the air it grows 0.02, 0.04, 0.06 and
        // so on, and it starts over at 0 once the ground is reached.
        fall = cc->isGrounded() ? 0.0f : fall + 0.02f;
        cc->Move({0, -fall, 0.1f});
        Step(0.02);
    }
    glm::vec3 p = go->transform()->position();
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(p.y, 0.0f, cc->skinWidth + 0.02f);
    // The wall's near face is at z = 9.5; the capsule keeps its radius and skin away.
    EXPECT_NEAR(p.z, 9.5f - 0.5f - cc->skinWidth, 0.03f);
    // The walker already stands against the wall, so one more push forward must report a contact
    // at the sides.
    EXPECT_TRUE(cc->Move({0, 0, 0.1f}) & engine::CollisionFlags::Sides);

    // Walk off the floor's side edge, fall, and land on a lower floor.
    Box("lower", {15, -3.5f, 0}, {20, 1, 40});
    // The upper floor ends at x = 5, where the lower one begins, and the lower top is at -3.5 +
    // 0.5 = -3. No gap lies between them in x for the walker to slip through.
    fall = 0;
    for (int i = 0; i < 200; ++i) {
        fall = cc->isGrounded() ? 0.0f : fall + 0.02f;
        cc->Move({0.1f, -fall, 0});
        Step(0.02);
        // At x = 7 the walker is clear of the upper floor's edge at 5, so the next loop can let it
        // drop straight down.
        if (go->transform()->position().x > 7) break;
    }
    for (int i = 0; i < 100; ++i) {
        fall = cc->isGrounded() ? 0.0f : fall + 0.02f;
        cc->Move({0, -fall, 0});
        Step(0.02);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(go->transform()->position().y, -3.0f, cc->skinWidth + 0.02f);
}

TEST_F(PhysicsTest, CharacterControllerClimbsStepsButNotWalls) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 40});
    // The top of the step is at 0.1 + 0.1 = 0.2, and it covers z from 4 to 6.
    Box("step", {0, 0.1f, 5}, {10, 0.2f, 2});
    auto* go = GameObject::Create("walker");
    go->transform()->SetPosition({0, 0.05f, 0});
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->center = {0, 1, 0};
    // Sixty moves of 0.1 ask for 6 in all, so a walker that climbs ends past z = 5 and still on
    // the step. Moves alone do this, without a simulation step.
    for (int i = 0; i < 60; ++i) cc->Move({0, -0.1f, 0.1f});
    EXPECT_GT(go->transform()->position().z, 5.0f);
    EXPECT_NEAR(go->transform()->position().y, 0.2f, cc->skinWidth + 0.02f);
}

TEST_F(PhysicsTest, DisabledControllerNeitherMovesNorBlocks) {
    auto* go = GameObject::Create("walker");
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->center = {0, 1, 0};
    cc->SetEnabled(false);
    cc->Move({1, 0, 0});
    EXPECT_EQ(go->transform()->position(), glm::vec3(0.0f));
    EXPECT_FALSE(Physics::Raycast(Ray({-5, 1, 0}, {1, 0, 0})));
    cc->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Ray({-5, 1, 0}, {1, 0, 0})));

    // Another controller walks into it only while it is enabled.
    auto* other = GameObject::Create("other");
    other->transform()->SetPosition({-3, 0, 0});
    auto* occ = other->AddComponent<engine::CharacterController>();
    occ->center = {0, 1, 0};
    // Unhindered this would end at -0.5. The two radii of 0.5 keep the centres about 1 apart, so
    // it stops near -1.
    occ->Move({2.5f, 0, 0});
    EXPECT_LT(other->transform()->position().x, -0.9f);
    cc->SetEnabled(false);
    // From about -1 the same move now goes through and ends near 1.5.
    occ->Move({2.5f, 0, 0});
    EXPECT_GT(other->transform()->position().x, 0.5f);
}

TEST_F(PhysicsTest, DisabledColliderIsGoneForQueriesAndComesBackWhereItsObjectIs) {
    auto* wall = Box("wall", {0, 1, 0}, {1, 2, 4});
    auto* box = wall->GetComponent<engine::BoxCollider>();
    auto* go = GameObject::Create("walker");
    go->transform()->SetPosition({-3, 0, 0});
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->center = {0, 1, 0};
    // The walker stands between the ray's start and the wall, so the mask keeps its own capsule
    // from counting as a hit.
    const uint32_t level = LayerMask::GetMask({"Level"});
    auto wallHit = [&](float reach) { return Physics::Raycast(Ray({-5, 1, 0}, {1, 0, 0}), reach, level); };
    ASSERT_TRUE(wallHit(10.0f));

    box->SetEnabled(false);
    Step();
    EXPECT_FALSE(wallHit(10.0f));
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 0}, 0.5f).empty());
    // The move ends at -3 + 2.5 = -0.5, where the wall's near face was; only an unhindered walker
    // gets there exactly.
    cc->Move({2.5f, 0, 0});
    EXPECT_NEAR(go->transform()->position().x, -0.5f, 1e-3f);

    // Enabled again after its object moved: it is found at the new place only.
    go->transform()->SetPosition({-3, 0, 0});
    wall->transform()->SetPosition({3, 1, 0});
    box->SetEnabled(true);
    EXPECT_FALSE(wallHit(4.0f));
    EXPECT_TRUE(wallHit(10.0f));
    // The walker crosses the wall's old place around x = 0 and is stopped by the near face at 3 -
    // 0.5 = 2.5, less its radius and skin. No Step has run since the wall was moved and enabled.
    cc->Move({6.0f, 0, 0});
    EXPECT_NEAR(go->transform()->position().x, 2.5f - 0.5f - cc->skinWidth, 0.02f);

    // Destroyed while disabled, it leaves the world for good.
    box->SetEnabled(false);
    GameObject::Destroy(wall);
    Step();
    EXPECT_FALSE(wallHit(10.0f));
}

TEST_F(PhysicsTest, ControllerMeetsAnotherCharacterByItsCapsuleNotItsHitBoxes) {
    // A wide solid box on a child of another character reaches far out of its capsule.
    auto* other = GameObject::Create("other");
    auto* occ = other->AddComponent<engine::CharacterController>();
    occ->center = {0, 1, 0};
    auto* arm = GameObject::Create("arm", other->transform());
    arm->AddComponent<engine::BoxCollider>()->size = {4, 1, 1};
    arm->transform()->localPosition = {0, 1, 0};
    // The box reaches from -2 to 2, so it is met after 3. The capsule's side at -0.5 would need
    // 4.5, beyond the reach of 3.5, so this hit can only be the box.
    EXPECT_TRUE(Physics::Raycast(Ray({-5, 1, 0}, {1, 0, 0}), 3.5f));  // rays still hit the box

    auto* go = GameObject::Create("walker");
    go->transform()->SetPosition({-4, 0, 0});
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->center = {0, 1, 0};
    // Asks for -0.5, which lies well inside the box. Stopping at -1 means two radii of 0.5 between
    // the centres, so the box was ignored.
    cc->Move({3.5f, 0, 0});
    EXPECT_NEAR(go->transform()->position().x, -1.0f - cc->skinWidth, 0.02f);  // stopped by the capsule

    // Without its controller the box is an ordinary obstacle; moved out, it blocks as well.
    occ->SetEnabled(false);
    go->transform()->SetPosition({-4, 0, 0});
    // The move asks for exactly -2.5, so the skin width is the whole difference between a blocked
    // walker and a free one.
    cc->Move({1.5f, 0, 0});
    EXPECT_NEAR(go->transform()->position().x, -2.5f - cc->skinWidth, 0.02f);  // stopped by the box at -2
    occ->SetEnabled(true);
    // Without a parent the box belongs to no character, so it blocks again even though the
    // controller is enabled.
    arm->transform()->SetParent(nullptr);
    go->transform()->SetPosition({-4, 0, 0});
    cc->Move({1.5f, 0, 0});
    EXPECT_NEAR(go->transform()->position().x, -2.5f - cc->skinWidth, 0.02f);
}

TEST_F(PhysicsTest, JumpImpulseLandsWithContactNormalAndRelativeVelocity) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* player = GameObject::Create("Player");
    player->layer = LayerMask::NameToLayer("Player");
    player->transform()->SetPosition({0, 1.0f, 0});
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->height = 2.0f;
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->mass = 60.0f;
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* log = player->AddComponent<ContactLog>();
    auto* groundLog = engine::GameObject::Find("ground")->AddComponent<ContactLog>();

    RunFor(1.0, 0.02);  // settle on the ground
    // Settling must report the ground once. The logs are then cleared so that the loop below waits
    // for the landing after the jump.
    ASSERT_EQ(log->collisions.size(), 1u);
    EXPECT_NEAR(player->transform()->position().y, 1.0f, 0.05f);
    log->collisions.clear();
    groundLog->collisions.clear();

    body->AddForce({0, 400, 0}, engine::ForceMode::Impulse);
    // An impulse changes the velocity at once, before a step runs: 400 / 60 = 6.67.
    EXPECT_NEAR(body->velocity().y, 400.0f / 60.0f, 1e-3f);
    float top = 0;
    // The flight takes about 2 * 6.67 / 9.81 = 1.36 s, or 68 steps, so 150 leave ample room and
    // still end the loop if no landing is reported.
    for (int i = 0; i < 150 && log->collisions.empty(); ++i) {
        Step(0.02);
        top = std::max(top, player->transform()->position().y);
    }
    ASSERT_EQ(log->collisions.size(), 1u);
    // The rise is v * v / (2 * g) = 44.4 / 19.62 = 2.27, so the top is near 3.27. The tolerance
    // covers the error of stepping at 0.02 s.
    EXPECT_NEAR(top, 1.0f + (400.0f / 60.0f) * (400.0f / 60.0f) / (2 * 9.81f), 0.15f);
    const engine::Collision& c = log->collisions[0];
    EXPECT_EQ(c.gameObject->name, "ground");
    ASSERT_GE(c.contactCount, 1);
    // Each side gets the normal that points towards itself: up for the player, and down for the
    // ground further below.
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.relativeVelocity.y, 400.0f / 60.0f, 0.5f);  // the ground rushes up at the falling body
    EXPECT_LT(body->velocity().y, 1.0f);
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    EXPECT_NEAR(groundLog->collisions[0].GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(groundLog->collisions[0].rigidbody, body);

    RunFor(1.0, 0.02);  // resting contact is not a new one
    EXPECT_EQ(log->collisions.size(), 1u);
}

TEST_F(PhysicsTest, ConstraintsSleepAndKinematicBodies) {
    struct Case {
        int constraints;
        bool kinematic;
        bool sleep;
        bool falls;
    } cases[] = {
        {engine::RigidbodyConstraints::None, false, false, true},
        {engine::RigidbodyConstraints::FreezePositionY, false, false, false},
        {engine::RigidbodyConstraints::FreezeAll, false, false, false},
        {engine::RigidbodyConstraints::None, true, false, false},
        {engine::RigidbodyConstraints::None, false, true, false},
    };
    std::vector<engine::Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* go = GameObject::Create("body" + std::to_string(i));
        // Spaced 3 apart so that the falling spheres cannot touch each other.
        go->transform()->SetPosition({float(i) * 3, 10, 0});
        go->AddComponent<engine::SphereCollider>();
        auto* b = go->AddComponent<engine::Rigidbody>();
        b->constraints = cases[i].constraints;
        b->isKinematic = cases[i].kinematic;
        bodies.push_back(b);
    }
    Step(0.02);
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].sleep) bodies[i]->Sleep();
    RunFor(0.5, 0.02);
    for (size_t i = 0; i < std::size(cases); ++i) {
        float y = bodies[i]->transform()->position().y;
        // Half a second of free fall covers 9.81 * 0.25 / 2 = 1.23, so a falling body is near 8.8
        // and one that is held or asleep stays at 10.
        EXPECT_EQ(y < 9.5f, cases[i].falls) << i << " y=" << y;
    }
    EXPECT_TRUE(bodies[4]->IsSleeping());
    bodies[4]->WakeUp();
    RunFor(0.5, 0.02);
    EXPECT_LT(bodies[4]->transform()->position().y, 9.5f);

    // A hand move carries a dynamic body along and keeps it simulated from there.
    bodies[0]->transform()->SetPosition({0, 50, 0});
    Step(0.02);
    // One step of falling is far less than 1, so a height above 49 shows that the simulation took
    // over the new position and did not put the old one back.
    EXPECT_GT(bodies[0]->transform()->position().y, 49.0f);
}

TEST_F(PhysicsTest, PhysicsStepFollowsTheFixedStep) {
    auto* go = GameObject::Create("ball");
    go->transform()->SetPosition({0, 100, 0});
    go->AddComponent<engine::SphereCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    // 0.125 and 0.0625 are exact in binary, so the frame time divides into whole steps without
    // rounding.
    engine::Time::fixedDeltaTime = 0.125f;
    Step(0.125);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.125f, 1e-3f);  // one step of 0.125 s
    engine::Time::fixedDeltaTime = 0.0625f;
    // The same frame time now holds two steps of half the length, so the speed grows by the same
    // amount to 9.81 * 0.25 = 2.45.
    Step(0.125);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.25f, 1e-3f);  // then two of 0.0625 s
}

}  // namespace

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Ray;

// Counts contacts where the names do not matter. The unnamed namespaces in a source file are one
// and the same, so the later blocks can use this class and the fixture below.
class ContactCount : public engine::Behaviour {
public:
    int entered = 0, exited = 0;
    void OnTriggerEnter(engine::Collider&) override { ++entered; }
    void OnTriggerExit(engine::Collider&) override { ++exited; }
};

class PhysicsContactsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        Physics::ResetCollisionMatrix();
        EngineTest::TearDown();
    }
};

TEST_F(PhysicsContactsTest, ReshapedOrRefilteredTriggersKeepTheirPairs) {
    // A pickup that pulses in size, and a zone the player stands in.
    auto* zone = GameObject::Create("zone");
    zone->transform()->SetPosition({0, 1, 0});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactCount>();
    auto* player = GameObject::Create("Player");
    player->layer = LayerMask::NameToLayer("Player");
    player->transform()->SetPosition({0, 1, 0});
    player->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    auto* log = player->AddComponent<ContactCount>();

    for (int i = 0; i < 10; ++i) {
        // The scale runs through 1.0, 1.05 and 1.1 while the height switches between 2.0 and 2.1,
        // so the shape changes from step to step with the player inside it throughout. Rebuilding
        // the shape must not look like leaving and entering.
        zone->transform()->localScale = glm::vec3(1.0f + 0.05f * float(i % 3));
        box->size.y = 2.0f + 0.1f * float(i % 2);
        Step(0.02);
    }
    EXPECT_EQ(log->entered, 1);
    EXPECT_EQ(zoneLog->entered, 1);
    EXPECT_EQ(log->exited, 0);

    // The matrix ends the pair: an exit, and an entry again once it is allowed back.
    int defaultLayer = LayerMask::NameToLayer("Default"), playerLayer = LayerMask::NameToLayer("Player");
    Physics::IgnoreLayerCollision(defaultLayer, playerLayer);
    Step(0.02, 3);
    EXPECT_EQ(log->exited, 1);
    EXPECT_EQ(zoneLog->exited, 1);
    Physics::IgnoreLayerCollision(defaultLayer, playerLayer, false);
    // Nothing has moved; the second entry comes only from allowing the pair again.
    Step(0.02, 3);
    EXPECT_EQ(log->entered, 2);
    EXPECT_EQ(log->exited, 1);
}

TEST_F(PhysicsContactsTest, QueriesSeeBodiesMovedByHandAfterSync) {
    auto* door = GameObject::Create("door");
    door->layer = LayerMask::NameToLayer("Level");
    door->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
    auto* body = door->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    Step(0.02);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), 10.0f));

    door->transform()->SetPosition({10, 0, 0});
    // Brings the moved door to the physics world without a simulation step, so the queries below
    // see it at x = 10 and no longer at 0.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), 10.0f));
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, -5}, {0, 0, 1}), hit, 10.0f));
    // The door is 0.2 thick, so its near face is at -0.1, which is 5 - 0.1 = 4.9 from the ray's
    // start.
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.5f).size(), 1u);
}

}  // namespace

namespace {

TEST_F(PhysicsContactsTest, BodyCollidersTurnIntoTriggersAndBack) {
    auto* ground = GameObject::Create("ground");
    ground->layer = LayerMask::NameToLayer("Level");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    auto* groundLog = ground->AddComponent<ContactCount>();

    // An item: solid while it bounces about, a trigger once it should pass through things.
    auto* item = GameObject::Create("item");
    // The box's lower face starts 0.1 above the ground, so the item falls a little and settles
    // with its centre at 0.5.
    item->transform()->SetPosition({0, 0.6f, 0});
    auto* box = item->AddComponent<engine::BoxCollider>();
    box->size = {1, 1, 1};
    auto* body = item->AddComponent<engine::Rigidbody>();
    RunFor(0.5, 0.02);
    EXPECT_NEAR(item->transform()->position().y, 0.5f, 0.05f);  // rests on the ground

    box->isTrigger = true;
    RunFor(0.1, 0.02);
    EXPECT_EQ(groundLog->entered, 1);  // now it overlaps the ground as a trigger
    RunFor(0.4, 0.02);
    // Nothing holds a trigger up: half a second of falling covers about 1.2 and takes the item
    // from 0.5 to below 0.
    EXPECT_LT(item->transform()->position().y, 0.0f);  // and sinks through it

    box->isTrigger = false;
    // Moving the item does not clear the speed it gained while sinking, so that is set to zero
    // separately.
    body->SetVelocity({0, 0, 0});
    item->transform()->SetPosition({0, 3, 0});
    RunFor(1.5, 0.02);
    EXPECT_NEAR(item->transform()->position().y, 0.5f, 0.05f);
    // Turning solid and moving away ends the trigger contact, and this must count as one exit, not
    // two.
    EXPECT_EQ(groundLog->exited, 1);

    // A moved centre moves the shape on the body.
    box->center = {0, 1, 0};
    RunFor(1.0, 0.02);
    // The shape now hangs 1 above the item's origin. Its lower face is at 1 - 0.5 = 0.5 over the
    // origin, so resting on the ground puts the origin at -0.5.
    EXPECT_NEAR(item->transform()->position().y, -0.5f, 0.05f);
}

// A collider marked for destruction stays a part of its body until it goes, even when the body
// is rebuilt before then; it never stands alone in the world.
TEST_F(PhysicsContactsTest, ADoomedColliderStaysOnItsBodyUntilItGoes) {
    auto* item = GameObject::Create("item");
    auto* doomed = item->AddComponent<engine::BoxCollider>();
    auto* body = item->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    Step(0.02);
    ASSERT_EQ(doomed->attachedRigidbody(), body);

    // Destroy only marks the collider here; the pointer stays usable until the Step below removes
    // it.
    engine::Object::Destroy(doomed);
    auto* added = item->AddComponent<engine::SphereCollider>();  // rebuilds the body at once
    EXPECT_EQ(doomed->attachedRigidbody(), body);
    EXPECT_EQ(added->attachedRigidbody(), body);
    Step(0.02);
    EXPECT_EQ(item->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(added->attachedRigidbody(), body);
}

}  // namespace

namespace {

TEST_F(PhysicsContactsTest, DegenerateRaysHitNothing) {
    auto* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 0, 0.5f});
    // The near face is at 0.5 - 0.1 = 0.4, straight ahead of the rays, so an ordinary ray along z
    // would hit it. The misses below come from the bad direction or distance alone.
    wall->AddComponent<engine::BoxCollider>()->size = {4, 4, 0.2f};
    struct Case {
        glm::vec3 direction;
        float maxDistance;
    } cases[] = {{{0, 0, 1}, 0.0f}, {{0, 0, 1}, -3.0f}, {{0, 0, 0}, 10.0f}, {{0, 0, 1}, std::nanf("")}};
    for (auto& c : cases) {
        engine::RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, c.direction), hit, c.maxDistance)) << c.maxDistance;
        EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, c.direction), c.maxDistance).size(), 0u) << c.maxDistance;
    }
}

}  // namespace

namespace {

TEST_F(PhysicsContactsTest, ChildCollidersNeitherPushNorTouchTheirOwnBody) {
    auto* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    auto* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 1, 0});
    player->AddComponent<engine::CapsuleCollider>();
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* log = player->AddComponent<ContactCount>();
    // A held weapon that reaches into the capsule, and a pick-up radius around it.
    auto* weapon = GameObject::Create("weapon", player->transform());
    // Off centre on purpose: if the weapon pushed against the capsule it overlaps, the player
    // would drift sideways, which the x and z checks would show.
    weapon->transform()->localPosition = {0.3f, 0.5f, 0.3f};
    weapon->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 1.0f};
    auto* reach = GameObject::Create("reach", player->transform());
    auto* sphere = reach->AddComponent<engine::SphereCollider>();
    sphere->radius = 2.0f;
    sphere->isTrigger = true;
    auto* reachLog = reach->AddComponent<ContactCount>();

    RunFor(1.0, 0.02);
    glm::vec3 p = player->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 0.05f);
    EXPECT_EQ(log->entered, 0);
    // The sphere also covers the player's capsule and the weapon, but they belong to the same body
    // and must not count.
    EXPECT_EQ(reachLog->entered, 1);  // the ground only
}

}  // namespace

namespace {

class Wrecker : public engine::Behaviour {
public:
    // Picks what the next callback does and goes up by one with each, so one object works through
    // all six actions in turn. Different start values make different actions meet in the same
    // step.
    int mode = 0;
    void OnTriggerEnter(engine::Collider& other) override { Wreck(other.gameObject(), other.attachedRigidbody()); }
    void OnTriggerExit(engine::Collider& other) override { Wreck(other.gameObject(), other.attachedRigidbody()); }
    void OnCollisionEnter(engine::Collision& c) override { Wreck(c.gameObject, c.rigidbody); }
    // Shared by all instances, including those spawned during the run.
    static inline int calls = 0;
    void Wreck(GameObject* other, engine::Rigidbody* rb) {
        ++calls;
        switch (mode++ % 6) {
            case 0: engine::Object::Destroy(other); break;
            case 1:
                // The other side may have no rigid body, in which case there is nothing to
                // destroy.
                if (rb) engine::Object::Destroy(rb);
                break;
            case 2: GetComponent<engine::Collider>()->SetEnabled(false); break;
            case 3: other->SetActive(false); break;
            case 4: {
                auto* g = GameObject::Create("spawned");
                // Placed right where this object is, so the new trigger overlaps something from
                // the start and can cause further callbacks.
                g->transform()->SetPosition(transform()->position());
                g->AddComponent<engine::SphereCollider>()->isTrigger = true;
                g->AddComponent<Wrecker>();
                break;
            }
            case 5: {
                std::vector<engine::Collider*> found;
                other->GetComponents<engine::Collider>(found);
                for (auto* c : found) c->isTrigger = !c->isTrigger;
                // Applies the flipped triggers at once, while the step is still handing out its
                // contacts.
                Physics::SyncTransforms();
                break;
            }
        }
    }
};

TEST_F(PhysicsContactsTest, CallbacksThatWreckTheSceneAreSafe) {
    auto* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
    ground->AddComponent<Wrecker>();
    // Builds rows of six, 0.7 apart and 0.6 high, which is closer than the shapes are wide, so
    // neighbours overlap from the start.
    for (int i = 0; i < 40; ++i) {
        auto* g = GameObject::Create("thing");
        // NOLINTNEXTLINE(bugprone-integer-division): the row
        g->transform()->SetPosition({float(i % 6) * 0.7f, 0.5f + float(i / 6) * 0.6f, 0});
        if (i % 2)
            g->AddComponent<engine::SphereCollider>()->isTrigger = i % 4 == 1;
        else
            g->AddComponent<engine::BoxCollider>();
        // Every third thing stays without a body. Number 5, for example, is a trigger sphere with
        // a body whose first callback flips triggers, while number 6 is a solid box without one.
        if (i % 3) g->AddComponent<engine::Rigidbody>();
        g->AddComponent<Wrecker>()->mode = i;
    }
    RunFor(2.0, 0.02);
    // Shows that the callbacks really ran; otherwise the test would pass on a scene in which
    // nothing happened.
    EXPECT_GT(Wrecker::calls, 40);
}

}  // namespace

namespace {

// On entry, clears away every collider there is and drops a fresh ball.
class SwapsTheStage : public engine::Behaviour {
public:
    std::vector<GameObject*> toHide;
    engine::Rigidbody* ball = nullptr;
    void OnTriggerEnter(engine::Collider&) override {
        // Acts on the first entry only, so there is a single ball for the test to look at.
        if (ball) return;
        for (GameObject* g : toHide) g->SetActive(false);
        auto* go = GameObject::Create("ball");
        // High above the zone, so the ball falls freely and its speed depends only on the number
        // of steps.
        go->transform()->SetPosition({0, 100, 0});
        go->AddComponent<engine::SphereCollider>();
        ball = go->AddComponent<engine::Rigidbody>();
    }
};

TEST_F(PhysicsContactsTest, ABodyCreatedWhenTheLastColliderLeavesStartsWithTheNextStep) {
    auto* zone = GameObject::Create("zone");
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    auto* player = GameObject::Create("Player");
    player->AddComponent<engine::SphereCollider>();
    auto* relay = zone->AddComponent<SwapsTheStage>();
    relay->toHide = {zone, player};
    Step(0.02);
    ASSERT_NE(relay->ball, nullptr);
    // Not stepped again inside the step that made it: the world steps once per fixed step.
    EXPECT_NEAR(relay->ball->velocity().y, 0.0f, 1e-5f);
    Step(0.02, 5);
    // Five steps of 0.02 s give 9.81 * 0.1 = 0.981 downwards. A sixth, run inside the step that
    // made the ball, would show as about 0.2 more.
    EXPECT_NEAR(relay->ball->velocity().y, -9.81f * 0.02f * 5, 1e-3f);
}

}  // namespace
