/*
 * Drives a player through simulated physics and checks when a contact counts as a landing, for the
 * physics jump as well as the scripted one. The fixture supplies the player, its body, its leg
 * animator and a probe that logs the names of touched objects. A test places objects, advances
 * time in small steps and then compares the player's jump state with the probe's log. Several
 * tests let the player settle before jumping, and clear the log where only later contacts should
 * count.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "game/battle/DeadZone.h"
#include "tests/game/units/PlayerFixture.h"

namespace {

using engine::GameObject;

class PlayerRigTest : public player_test::PlayerFixture {
protected:
    // The controller's centre is raised by 1, so `at` names a point below the middle of the shape;
    // the tests pass y = 0 to put it at floor level.
    GameObject* Monster(glm::vec3 at) {
        auto* go = GameObject::Create("monster");
        go->layer = engine::LayerMask::NameToLayer("Enemy");
        go->transform()->SetPosition(at);
        auto* cc = go->AddComponent<engine::CharacterController>();
        cc->center = {0, 1, 0};
        return go;
    }
};

TEST_F(PlayerRigTest, StandsOnTheFloorAndLandsOnceAfterEachDoubleJump) {
    ASSERT_TRUE(player && body);
    EXPECT_EQ(player->rigidbody, body);
    RunFor(1.0, 0.02);
    EXPECT_NEAR(root->transform()->position().y, 0.0f, 0.05f);
    EXPECT_EQ(probe->contacts, std::vector<std::string>{"floor"});  // resting is one contact, not one per step

    player->Jump();
    Step(0.02, 5);
    EXPECT_EQ(LegState(), "Jump");
    EXPECT_FALSE(legs->GetBool("boolLanding"));
    player->Jump();
    // Read after the second jump with no step in between, so gravity cannot alter it and the exact
    // comparison below isolates the third call.
    const float rising = body->velocity().y;
    player->Jump();  // a third jump before landing is ignored
    EXPECT_FLOAT_EQ(body->velocity().y, rising);
    // The counter runs down: one jump leaves 1, the second leaves 0, and a landing puts it back to
    // kJumps.
    EXPECT_EQ(player->jumpableCount, 0);
    EXPECT_GT(root->transform()->position().y, 0.5f);

    UntilLanded();
    EXPECT_FALSE(player->onJump);
    EXPECT_EQ(player->jumpableCount, game::Player::kJumps);
    EXPECT_TRUE(legs->GetBool("boolLanding"));
    EXPECT_EQ(probe->contacts, (std::vector<std::string>{"floor", "floor"}));
    // The landing flag is already set, but the leg state machine needs one more step to move from
    // Jump to Idle.
    Step(0.02);
    EXPECT_EQ(LegState(), "Idle");
    RunFor(1.0, 0.02);
    EXPECT_EQ(probe->contacts.size(), 2u);
    EXPECT_NEAR(root->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(PlayerRigTest, BrushingAWallOnTheWayUpIsNoLanding) {
    // The wall's near face is at x = 1.0 - 0.2 = 0.8 and it spans y from 0 to 10, so the player
    // meets its side at any height of the jump.
    Solid("wall", {1.0f, 5.0f, 0}, {0.4f, 10.0f, 4.0f});
    RunFor(0.5, 0.02);
    player->Jump();
    Step(0.02, 3);
    root->transform()->SetPosition(root->transform()->position() + glm::vec3(0.42f, 0, 0));  // into the wall
    Step(0.02);
    // Without this contact the checks below would pass for the wrong reason.
    ASSERT_EQ(probe->contacts.back(), "wall");
    EXPECT_GT(body->velocity().y, 1.0f);
    EXPECT_TRUE(player->onJump);
    // One of the two jumps is spent; a wall wrongly taken for ground would have refilled the
    // counter.
    EXPECT_EQ(player->jumpableCount, 1);
    UntilLanded();
    EXPECT_FALSE(player->onJump);
    EXPECT_EQ(probe->contacts.back(), "floor");
}

TEST_F(PlayerRigTest, ContactsWithMonstersReachThePlayerAndCountAsGround) {
    Monster({0, 0, 3});
    RunFor(0.5, 0.02);
    // Drops the floor contact from settling, so that the loop below stops on the monster and not
    // at once.
    probe->contacts.clear();
    // Walked into a monster by hand, as the move joystick does.
    for (int i = 0; i < 60 && probe->contacts.empty(); ++i) {
        root->transform()->SetPosition(root->transform()->position() + glm::vec3(0, 0, 0.05f));
        Step(0.02);
    }
    ASSERT_EQ(probe->contacts, std::vector<std::string>{"monster"});

    // Jumping and coming down on a monster's head is a landing.
    root->transform()->SetPosition({0, 0.05f, 0});
    Step(0.02, 10);
    player->Jump();
    Step(0.02, 3);
    // Puts the airborne player above the monster's head; the log is cleared afterwards so that
    // only what it comes down on is recorded.
    root->transform()->SetPosition({0, 2.4f, 3});
    probe->contacts.clear();
    UntilLanded();
    EXPECT_FALSE(player->onJump);
    EXPECT_EQ(probe->contacts, std::vector<std::string>{"monster"});
    // Resting this high shows that the monster holds the player up, since the floor would leave it
    // near 0.
    EXPECT_GT(root->transform()->position().y, 1.5f);
}

TEST_F(PlayerRigTest, ScriptedJumpRisesFallsAndLandsOnceOnTheFloor) {
    RunFor(0.5, 0.02);
    player->JumpWithoutPhyX();
    EXPECT_FALSE(legs->GetBool("boolLanding"));
    float top = 0.0f;
    bool fell = false;
    // A jump_direction of 1 means rising, 2 falling and 0 finished; the limit of 300 steps is five
    // seconds, so a jump that never ends fails the checks instead of hanging.
    for (int i = 0; i < 300 && player->jump_direction != 0; ++i) {
        Step(1.0 / 60.0);
        top = std::max(top, root->transform()->position().y);
        fell = fell || player->jump_direction == 2;
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(player->jump_direction, 0);
    EXPECT_GT(top, game::Player::y_base + 1.0f);
    EXPECT_FLOAT_EQ(player->y, game::Player::y_base);
    // The jump uses up gravity as it runs, so it must be back at jump_speed for the next one to
    // start alike.
    EXPECT_FLOAT_EQ(player->gravity, player->jump_speed);
    EXPECT_TRUE(legs->GetBool("boolLanding"));
    EXPECT_EQ(probe->contacts.back(), "floor");

    // Resting on the floor afterwards is no second landing: the jump leaves the body alone.
    const size_t contacts = probe->contacts.size();
    RunFor(1.0, 1.0 / 60.0);
    EXPECT_EQ(player->jump_direction, 0);
    // One further contact is tolerated while the body settles, but not a series of them.
    EXPECT_LE(probe->contacts.size(), contacts + 1);
    EXPECT_NEAR(root->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(PlayerRigTest, ScriptedJumpPressedWhileFallingRisesAgainFromWhereItIs) {
    player->JumpWithoutPhyX(true);  // without the state machines
    // A call without the argument clears this flag at once, as the previous test shows; passing
    // true leaves it alone.
    EXPECT_TRUE(legs->GetBool("boolLanding"));
    for (int i = 0; i < 300 && player->jump_direction != 2; ++i) Step(1.0 / 60.0);
    Step(1.0 / 60.0, 3);
    ASSERT_EQ(player->jump_direction, 2);
    // The height at the moment of the second press; being above it one step later means the new
    // rise starts there.
    const float falling = player->y;
    player->JumpWithoutPhyX();
    Step(1.0 / 60.0);
    EXPECT_EQ(player->jump_direction, 1);
    EXPECT_GT(player->y, falling);
}

TEST_F(PlayerRigTest, WithoutABattleManagerContactsLandNothing) {
    // The step after this gives the removal a frame to take effect before the jump.
    engine::Object::Destroy(bm->gameObject());
    Step(0.02);
    player->Jump();
    for (int i = 0; i < 150; ++i) Step(0.02);
    // The contact still arrives over these three seconds, yet the jump state stays as it was in
    // the air, so landing depends on the battle manager.
    EXPECT_EQ(probe->contacts.back(), "floor");
    EXPECT_TRUE(player->onJump);
    EXPECT_EQ(player->jumpableCount, 1);
}

// Off the floor's edge the player falls into the pit, dies and comes to rest where it fell.
TEST_F(PlayerRigTest, FallingIntoTheDeadZoneKillsAndFreezesTheBody) {
    auto* pit = GameObject::Create("DeadZone");
    pit->transform()->SetPosition({30, -10, 0});
    auto* volume = pit->AddComponent<engine::BoxCollider>();
    // Centred at y = -10, the volume reaches from -11 to -9, and as a trigger it lets the falling
    // player enter.
    volume->size = {10, 2, 10};
    volume->isTrigger = true;
    auto* zone = pit->AddComponent<game::DeadZone>();
    player->SetupHealth(100);

    root->transform()->SetPosition({30, 1, 0});
    for (int i = 0; i < 200 && !zone->entered; ++i) Step(0.02);
    ASSERT_TRUE(zone->entered);
    EXPECT_TRUE(player->isDead());
    // Death and freezing are separate moments: the body is still free here and is frozen at some
    // point within the next 2.1 seconds.
    EXPECT_NE(body->constraints, engine::RigidbodyConstraints::FreezeAll);
    RunFor(2.1, 0.02);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
    const glm::vec3 rest = root->transform()->position();
    RunFor(1.0, 0.02);
    EXPECT_EQ(root->transform()->position(), rest);
}

}  // namespace
