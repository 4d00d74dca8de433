/*
 * Drives dropped battle items frame by frame through the states Drop, Idle, Move, Hide and End,
 * and checks where they fly, when they pay and how they get back to their queue. A test usually
 * fills a queue from a registered item template, pops an item, places it, drops it with a
 * direction and a magnet distance, and steps the engine until the state changes. An item in reach
 * of the player goes through Move and pays; one left alone goes through Hide and does not. Payouts
 * show up in static battle totals, the player's health and the main weapon's spare rounds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/templates/ItemTemplates.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TweenPosition.h"
#include "game/battle/GameObjectQueue.h"
#include "game/battle/ItemAmmo.h"
#include "game/battle/ItemBase.h"
#include "game/battle/ItemBonus.h"
#include "game/battle/ItemGold.h"
#include "game/battle/ItemMedKit.h"
#include "game/weapons/CharacterWeaponData.h"
#include "tests/game/battle/BattleFieldFixture.h"

namespace battle_test {
namespace {

using game::ItemBase;
using State = ItemBase::eState;

class ItemTest : public BattleFieldTest {
protected:
    void SetUp() override {
        BattleFieldTest::SetUp();
        // The templates must be registered before Queue loads a prefab by its path.
        content::RegisterItemTemplates();
        holder = engine::GameObject::Create("_MonsterManager");
        playerObject->transform()->SetPosition({50.0f, 0.0f, 0.0f});  // out of reach unless a test moves it
    }

    // A queue of the shipped template, as the monster manager builds it.
    std::unique_ptr<game::GameObjectQueue<ItemBase>> Queue(const char* path, int count = 2) {
        // The caller owns the queue and keeps it for as long as items are in flight, since a
        // finished item goes back into it.
        auto q = std::make_unique<game::GameObjectQueue<ItemBase>>();
        q->Init(engine::Resources::Load<engine::Prefab>(path), holder->transform(), count);
        return q;
    }
    ItemBase* DropFrom(game::GameObjectQueue<ItemBase>& q, glm::vec3 at, glm::vec3 dir, float magnet) {
        ItemBase* item = q.Pop();
        // The position is set before Drop, so that the fling starts from the given point.
        item->transform()->SetPosition(at);
        item->Drop(player, dir, magnet);
        return item;
    }
    // Gives up after maxFrames, so an item stuck in a state fails a later check instead of hanging
    // the test.
    void RunUntilNot(ItemBase* item, State s, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && item->nowState == s; ++i) Step();
    }

    engine::GameObject* holder = nullptr;
};

TEST_F(ItemTest, FlingRisesThenFallsAndSettlesIntoTheHoverBob) {
    auto q = Queue("Effects/TraceItemGold");
    ItemBase* item = DropFrom(*q, {0.0f, 1.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->nowState, State::Drop);
    EXPECT_GE(item->dropSpeed, 8.0f);
    EXPECT_LE(item->dropSpeed, 12.0f);
    EXPECT_TRUE(item->boxCollider->enabled());

    float highest = 0.0f;
    // The loop is written out instead of calling RunUntilNot because the peak has to be sampled on
    // each frame.
    for (int i = 0; i < 600 && item->nowState == State::Drop; ++i) {
        Step();
        highest = std::max(highest, item->transform()->position().y);
    }
    ASSERT_EQ(item->nowState, State::Idle);
    EXPECT_GT(highest, 1.8f);  // up first
    const glm::vec3 landed = item->transform()->position();
    EXPECT_LE(landed.y, ItemBase::kHoverLow);
    EXPECT_GT(landed.x, 2.0f);  // carried outwards
    EXPECT_NEAR(landed.z, 0.0f, 1e-4f);
    EXPECT_FALSE(item->boxCollider->enabled());
    EXPECT_FLOAT_EQ(item->droppedTime, engine::Time::time);

    // Bobbing between the two hover heights above where it landed.
    float low = 10.0f, high = -10.0f;
    // The 120 frames must take in both ends of the bob. The start values 10 and -10 lie outside
    // its range, so the first frame replaces both.
    for (int i = 0; i < 120; ++i) {
        Step();
        const glm::vec3 p = item->transform()->position();
        EXPECT_NEAR(p.x, landed.x, 1e-4f);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_NEAR(low, ItemBase::kHoverLow, 0.02f);
    EXPECT_NEAR(high, ItemBase::kHoverHigh, 0.02f);
}

TEST_F(ItemTest, FlingIntoAWallFallsStraightDownFromThere) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->layer = engine::LayerMask::NameToLayer("Level");
    wall->transform()->SetPosition({1.5f, 2.0f, 0.0f});
    // The wall fills x 1.4 to 1.6, y 0 to 4 and z -2 to 2. The first fling at z 0 meets it, while
    // the second at z 5 passes beside it.
    wall->AddComponent<engine::BoxCollider>()->size = {0.2f, 4.0f, 4.0f};
    Step(0.02);

    auto q = Queue("Effects/TraceItemAmmo");
    ItemBase* item = DropFrom(*q, {0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2.0f);
    RunUntilNot(item, State::Drop);
    ASSERT_EQ(item->nowState, State::Idle);
    // The hit ends the sideways motion for good, which is why x stays below the wall's centre at
    // 1.5 while the item falls.
    EXPECT_TRUE(item->onlyGravity);
    EXPECT_LT(item->transform()->position().x, 1.5f);  // stopped at the wall, not through it

    // Without the wall the same fling goes well past it.
    ItemBase* free = DropFrom(*q, {0.0f, 2.0f, 5.0f}, {1.0f, 0.0f, 0.0f}, 2.0f);
    RunUntilNot(free, State::Drop);
    EXPECT_FALSE(free->onlyGravity);
    EXPECT_GT(free->transform()->position().x, 2.0f);
}

TEST_F(ItemTest, InReachOnLandingItFliesToTheCameraPaysOnceAndRejoinsItsQueue) {
    auto q = Queue("Effects/TraceItemMedKit", 1);
    player->SetupHealth(50, 100);
    // The player stands about 3 units from the drop, inside the magnet distance of 4, so the item
    // attaches once it has landed.
    playerObject->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    ItemBase* item = DropFrom(*q, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, 4.0f);  // a body on the floor
    // The queue held a single item, so a count of 1 at the end proves that this one came back.
    ASSERT_EQ(q->Count(), 0u);
    Step();
    ASSERT_EQ(item->nowState, State::Idle);  // landed at once
    Step();
    ASSERT_EQ(item->nowState, State::Move);  // attached on the next frame
    EXPECT_EQ(item->transform()->parent(), playerObject->transform());
    // A tween still running would write the position that the flight is moving.
    EXPECT_FALSE(item->GetComponent<engine::TweenPosition>()->enabled());

    // The player walks on; the item follows and closes on the eye.
    float before = glm::length(camera->transform()->position() - item->transform()->position());
    playerObject->transform()->SetPosition({3.0f, 0.0f, 2.0f});
    Step();
    const float after = glm::length(camera->transform()->position() - item->transform()->position());
    EXPECT_LT(after, before);
    RunUntilNot(item, State::Move);
    EXPECT_EQ(item->nowState, State::End);
    // The kit adds 20 to the starting 50.
    EXPECT_EQ(player->health(), 70);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(q->Count(), 1u);
    EXPECT_EQ(item->transform()->parent(), holder->transform());
    // One more second of frames shows that the effect is not applied again.
    RunFor(1.0);
    EXPECT_EQ(player->health(), 70);
}

TEST_F(ItemTest, LeftAloneItSinksAfterTenSecondsWithoutPaying) {
    auto q = Queue("Effects/TraceItemGold", 1);
    game::Stage::nowStageGrade = 5;
    ItemBase* item = DropFrom(*q, {0.0f, 1.2f, 0.0f}, {0.0f, 0.0f, 1.0f}, 2.0f);
    RunUntilNot(item, State::Drop);
    const float landedAt = engine::Time::time;
    // This wait lasts as long as kLifeTime, so the frame limit is doubled to leave room for it.
    RunUntilNot(item, State::Idle, 1200);
    EXPECT_EQ(item->nowState, State::Hide);
    EXPECT_GE(engine::Time::time - landedAt, ItemBase::kLifeTime);
    // The margin of 0.05 s allows for the few frames by which stepped time can run past the limit.
    EXPECT_LT(engine::Time::time - landedAt, ItemBase::kLifeTime + 0.05f);
    RunUntilNot(item, State::Hide);
    EXPECT_EQ(item->nowState, State::End);
    EXPECT_EQ(q->Count(), 1u);
    EXPECT_EQ(game::BattleManager::totalGetGold, 0);
}

TEST_F(ItemTest, ItemsFreezeInMidAirWhileTheBattleIsNotPlaying) {
    auto q = Queue("Effects/TraceItemBonus", 1);
    ItemBase* item = DropFrom(*q, {0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2.0f);
    // Five frames, about 0.08 s, leave the item well in flight.
    Step(1.0 / 60.0, 5);
    bm->onPlaying = false;
    const glm::vec3 at = item->transform()->position();
    RunFor(3.0);
    EXPECT_EQ(item->transform()->position(), at);
    EXPECT_EQ(item->nowState, State::Drop);
    bm->onPlaying = true;
    Step();
    EXPECT_NE(item->transform()->position(), at);
}

TEST_F(ItemTest, EachKindPaysItsOwn) {
    game::Stage::nowStageGrade = 150;  // the gold table stops at grade 101
    player->SetupHealth(40, 100);
    // Each row changes one payout; the other columns keep their starting values, which for health
    // is 40.
    struct Case {
        const char* path;
        int vornStone;
        int64_t gold;
        int health;
        int rounds;
    } cases[] = {
        {"Effects/TraceItemBonus", 1, 0, 40, 0},
        {"Effects/TraceItemGold", 0, 212, 40, 0},
        {"Effects/TraceItemAmmo", 0, 0, 40, 24},  // 0.2 of the main weapon's 120 spare rounds
        {"Effects/TraceItemMedKit", 0, 0, 60, 0},
    };
    weapon->StartRoutine(weapon->InitWeapons("AR_A01", "Near_Fist"));
    RunFor(0.5);
    ASSERT_NE(weapon->GetMainWeapon(), nullptr);
    for (const Case& c : cases) {
        // The spare rounds are not set back between the cases, so the ammunition is checked as a
        // difference.
        const int spare = weapon->GetMainWeapon()->auxiliary;
        game::BattleManager::totalGetGold = 0;
        game::BattleManager::totalGetVornStone = 0;
        player->SetupHealth(40, 100);
        auto q = Queue(c.path, 1);
        ItemBase* item = q->Pop();
        item->Drop(player, {0, 0, 1}, 1.0f);
        // Calling the effect directly skips the flight; Drop has already handed the item its
        // player.
        item->ApplyEffect();
        EXPECT_EQ(game::BattleManager::totalGetVornStone, c.vornStone) << c.path;
        EXPECT_EQ(game::BattleManager::totalGetGold, c.gold) << c.path;
        EXPECT_EQ(player->health(), c.health) << c.path;
        EXPECT_EQ(weapon->GetMainWeapon()->auxiliary - spare, c.rounds) << c.path;
    }

    // Without a weapon handler the ammunition only shows its text.
    engine::Object::Destroy(weapon->gameObject());
    Step();
    auto q = Queue("Effects/TraceItemAmmo", 1);
    // This item was never dropped either, so the call has to cope with neither a weapon nor a
    // player given to it.
    q->Pop()->ApplyEffect();
    EXPECT_EQ(bm->characterWeapon(), nullptr);
}

}  // namespace
}  // namespace battle_test
