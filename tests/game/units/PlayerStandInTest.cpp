/*
 * Runs the player prefab with the PlayerStandIn component on a simulated level and checks its
 * jumps, contacts and death by falling. Setup registers the templates, lays a floor and
 * instantiates the prefab, then attaches a probe to the player's root that logs what the body
 * touches. Tests move the root by hand or call Jump, step time, and read the player's counters
 * against the log. Contacts drive the outcome: floor and monsters end a jump, a wall beside the
 * player does not.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/RunTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/DeadZone.h"
#include "game/units/PlayerStandIn.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;

// Counts the contacts that reach the player's behaviours, by the other object's name.
class ContactProbe : public engine::Behaviour {
public:
    std::vector<std::string> contacts;
    // Only the start of a contact is logged, so resting on something adds one entry, while leaving
    // it and touching it again adds another.
    void OnCollisionEnter(engine::Collision& c) override { contacts.push_back(c.gameObject->name); }
};

// The player as the run builds it, on a floor of the level.
class PlayerRigTest : public testing_support::EngineTest {
protected:
    // The order matters: the templates must be registered before the prefab is loaded by its path,
    // and the floor is in place before the player can fall.
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterRunTemplates();
        // One unit thick and centred at y = -0.5, so its top is exactly y = 0, the resting height
        // the tests expect. It covers x and z from -20 to 20.
        Solid("floor", {0, -0.5f, 0}, {40, 1, 40});
        root = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Player")->Instantiate();
        // Starts slightly above the floor so that settling produces a first contact, the one
        // "floor" entry tests count from.
        root->transform()->SetPosition({0, 0.05f, 0});
        player = root->GetComponent<game::PlayerStandIn>();
        body = root->GetComponent<engine::Rigidbody>();
        // Sits on the same object as the rigidbody, so it hears the collisions that the player
        // itself gets.
        probe = root->AddComponent<ContactProbe>();
    }
    // Gets a collider but no rigidbody, so it stays where it is put; `size` is the full extent,
    // with `at` in its middle.
    GameObject* Solid(const char* name, glm::vec3 at, glm::vec3 size) {
        auto* go = GameObject::Create(name);
        go->layer = engine::LayerMask::NameToLayer("Level");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    GameObject* Monster(glm::vec3 at) {
        auto* go = GameObject::Create("monster");
        go->layer = engine::LayerMask::NameToLayer("Enemy");
        go->transform()->SetPosition(at);
        auto* cc = go->AddComponent<engine::CharacterController>();
        cc->center = {0, 1, 0};
        return go;
    }
    // Steps until the player has landed or four seconds have passed.
    void UntilLanded() {
        // Running out of time is not reported, so callers check onJump afterwards. If the player
        // is not jumping, no step is taken.
        for (int i = 0; i < 200 && player->onJump; ++i) Step(0.02);
    }

    // All four point into the one instantiated player; nothing here deletes them.
    GameObject* root = nullptr;
    game::PlayerStandIn* player = nullptr;
    engine::Rigidbody* body = nullptr;
    ContactProbe* probe = nullptr;
};

TEST_F(PlayerRigTest, StandsOnTheFloorAndLandsOnceAfterEachDoubleJump) {
    ASSERT_TRUE(player && body);
    EXPECT_EQ(player->rigidbody, body);
    RunFor(1.0, 0.02);
    EXPECT_NEAR(root->transform()->position().y, 0.0f, 0.05f);
    EXPECT_EQ(probe->contacts, std::vector<std::string>{"floor"});  // resting is one contact, not one per step

    player->Jump();
    Step(0.02, 5);
    player->Jump();
    const float rising = body->velocity().y;
    player->Jump();  // a third jump before landing is ignored
    EXPECT_FLOAT_EQ(body->velocity().y, rising);
    // Both jumps are used, which is why the third call above changed nothing.
    EXPECT_EQ(player->jumpableCount, 0);
    EXPECT_GT(root->transform()->position().y, 0.5f);

    UntilLanded();
    EXPECT_FALSE(player->onJump);
    EXPECT_EQ(player->jumpableCount, game::PlayerStandIn::kJumps);
    EXPECT_EQ(probe->contacts, (std::vector<std::string>{"floor", "floor"}));
    RunFor(1.0, 0.02);
    // Still the settling contact and the landing; a body that bounced or jittered on the floor
    // would have added more.
    EXPECT_EQ(probe->contacts.size(), 2u);
    EXPECT_NEAR(root->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(PlayerRigTest, BrushingAWallOnTheWayUpIsNoLanding) {
    Solid("wall", {1.0f, 5.0f, 0}, {0.4f, 10.0f, 4.0f});
    RunFor(0.5, 0.02);
    player->Jump();
    Step(0.02, 3);
    // From x = 0 the centre moves to 0.42, leaving 0.38 to the wall's face at 0.8, which the
    // player's shape has to bridge to touch it.
    root->transform()->SetPosition(root->transform()->position() + glm::vec3(0.42f, 0, 0));  // into the wall
    Step(0.02);
    ASSERT_EQ(probe->contacts.back(), "wall");
    // Still moving upwards, so the contact has not stopped the jump.
    EXPECT_GT(body->velocity().y, 1.0f);
    EXPECT_TRUE(player->onJump);
    EXPECT_EQ(player->jumpableCount, 1);
    UntilLanded();
    EXPECT_FALSE(player->onJump);
    EXPECT_EQ(probe->contacts.back(), "floor");
}

TEST_F(PlayerRigTest, ContactsWithMonstersReachThePlayerAndCountAsGround) {
    Monster({0, 0, 3});
    RunFor(0.5, 0.02);
    probe->contacts.clear();
    // Walked into a monster by hand, as the move joystick does.
    for (int i = 0; i < 60 && probe->contacts.empty(); ++i) {
        // Up to 60 moves of 0.05 cover 3 units, just the distance to the monster's centre, so a
        // contact is due before the loop runs out.
        root->transform()->SetPosition(root->transform()->position() + glm::vec3(0, 0, 0.05f));
        Step(0.02);
    }
    // Just one entry: the floor contact lasts through the walk and is not logged again.
    ASSERT_EQ(probe->contacts, std::vector<std::string>{"monster"});

    // Jumping and coming down on a monster's head is a landing.
    root->transform()->SetPosition({0, 0.05f, 0});
    // Lets the player come to rest again after being moved back, so the jump starts from the
    // ground.
    Step(0.02, 10);
    player->Jump();
    Step(0.02, 3);
    root->transform()->SetPosition({0, 2.4f, 3});
    probe->contacts.clear();
    UntilLanded();
    EXPECT_FALSE(player->onJump);
    EXPECT_EQ(probe->contacts, std::vector<std::string>{"monster"});
    EXPECT_GT(root->transform()->position().y, 1.5f);
}

// Off the floor's edge the player falls into the pit, dies and comes to rest where it fell.
TEST_F(PlayerRigTest, FallingIntoTheDeadZoneKillsAndFreezesTheBody) {
    auto* pit = GameObject::Create("DeadZone");
    pit->transform()->SetPosition({30, -10, 0});
    auto* volume = pit->AddComponent<engine::BoxCollider>();
    volume->size = {10, 2, 10};
    volume->isTrigger = true;
    auto* zone = pit->AddComponent<game::DeadZone>();
    player->SetupHealth(100);

    // The floor ends at x = 20, so at x = 30 nothing holds the player and it drops into the
    // volume, which spans x from 25 to 35.
    root->transform()->SetPosition({30, 1, 0});
    for (int i = 0; i < 200 && !zone->entered; ++i) Step(0.02);
    ASSERT_TRUE(zone->entered);
    EXPECT_TRUE(player->isDead());
    EXPECT_NE(body->constraints, engine::RigidbodyConstraints::FreezeAll);
    RunFor(2.1, 0.02);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
    const glm::vec3 rest = root->transform()->position();
    RunFor(1.0, 0.02);
    // An exact comparison is fair here because a body with all its axes frozen does not drift.
    EXPECT_EQ(root->transform()->position(), rest);
}

}  // namespace
