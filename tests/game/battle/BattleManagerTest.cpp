/*
 * Sets off blasts among units at known distances and checks the hits that the recording manager
 * notes, the health the units lose and the slow motion that plays. A recorded area hit carries the
 * unscaled damage together with a range factor of 1 - distance / radius, and the receiving unit
 * multiplies the two. Direct calls to ExplosionDamage take effect at once, while the blasts of
 * explosive monsters arrive after a delay and need RunFor. The manager has to exist before units
 * are made, since Unit registers them with it.
 */
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/battle/BattleManager.h"
#include "game/flow/Stage.h"
#include "game/persistence/UserInfo.h"
#include "game/common/DamageObject.h"
#include "game/units/ExplosiveMonster.h"
#include "game/weapons/CharacterWeapon.h"
#include "tests/game/battle/SlowMotionFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingBattleManager.h"

namespace {

using namespace battle_test;
using game::DamageObject;
using game::ExplosiveMonster;
using Area = game::GameUnit::eDamageArea;

// The blasts through the stage battle manager: monsters on its field take what it hands on,
// the player is its local unit once created.
class ExplosionTest : public testing_support::EngineTest {
protected:
    // The field starts without a player. A health grade of 1 makes the player's own blast do half
    // damage, 100 / (2 * 1) = 50, unless a test sets another grade.
    void SetUp() override {
        EngineTest::SetUp();
        bm = engine::GameObject::Create("PVEBattleManager")->AddComponent<RecordingBattleManager>();
        bm->Field(nullptr);
        slow = MakeSlowMotion();
        game::UserInfo::ResetInstanceForTest();
        game::UserInfo::instance().Hp_Grade = 1;
        bm->Reset();
    }
    void TearDown() override {
        game::UserInfo::ResetInstanceForTest();
        EngineTest::TearDown();
    }

    // A monster on the field, or the player when `U` is one.
    template <class U = game::Monster>
    U* Unit(int id, glm::vec3 pos, int hp = 1000) {
        auto* go = engine::GameObject::Create("Unit" + std::to_string(id));
        go->transform()->SetPosition(pos);
        // Id and health are set before the unit is registered, so the manager never sees a
        // half-prepared one.
        auto* u = go->template AddComponent<U>();
        u->unitId = id;
        u->SetupHealth(hp);
        // Chosen at compile time: ExplosiveMonster derives from Monster and joins the field, while
        // TestPlayer becomes the local unit.
        if constexpr (std::is_base_of_v<game::Monster, U>)
            bm->OnField(u);
        else
            bm->Field(go);
        return u;
    }
    // Gives the first recorded hit on the unit, or null if there is none. The pointer leads into
    // the manager's list, so use it before another blast adds to the list or clears it.
    const RecordingBattleManager::Hit* HitOn(int id) const {
        for (auto& h : bm->hits)
            if (h.target == id) return &h;
        return nullptr;
    }
    // Tells a unit that was hit once from one that took both the direct and the area damage, which
    // HitOn alone cannot show.
    int HitsOn(int id) const {
        int n = 0;
        for (auto& h : bm->hits) n += h.target == id;
        return n;
    }

    RecordingBattleManager* bm = nullptr;
    game::SlowMotion* slow = nullptr;
};

TEST_F(ExplosionTest, DirectHeadHitIsFullAndTheAreaSkipsThatUnit) {
    auto* rocketOwner = Unit<TestPlayer>(-1, {0, 0, -20});
    auto* struck = Unit(1, {0, 0, 1});
    auto* head = engine::GameObject::Create("Head", struck->transform());
    head->transform()->localPosition = {0, 1.7f, 0};
    head->AddComponent<DamageObject>()->part = DamageObject::Part::Head;
    auto* bystander = Unit(2, {0, 0, 2});

    // The struck unit is 1 unit from the centre, so the area alone would give it a factor of 0.75.
    // The direct hit takes the place of that and counts in full.
    bm->ExplosionDamage({0, 0, 0}, rocketOwner, "Rocket", 200, 4.0f, struck, head->GetComponent<DamageObject>());

    ASSERT_EQ(HitsOn(1), 1);
    const auto* direct = HitOn(1);
    EXPECT_EQ(direct->area, Area::HEAD);
    EXPECT_EQ(direct->damage, 200);
    EXPECT_FLOAT_EQ(direct->range, 1.0f);
    EXPECT_EQ(direct->atk, -1);
    EXPECT_EQ(direct->weapon, "Rocket");
    // The transform is the unit's own, but the position is that of the part that was struck: the
    // head, 1.7 above the unit's origin.
    EXPECT_EQ(direct->trans, struck->transform());
    EXPECT_FLOAT_EQ(direct->pos.y, 1.7f);

    const auto* area = HitOn(2);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->area, Area::BODY);
    // 1 - 2/4 = 0.5, so 200 damage costs the bystander 100 health.
    EXPECT_FLOAT_EQ(area->range, 0.5f);
    EXPECT_EQ(HitOn(-1), nullptr);  // far from its own blast
    EXPECT_EQ(PlayingClip(slow), "SlowExplosion");
    EXPECT_EQ(struck->health(), 800);
    EXPECT_EQ(bystander->health(), 900);  // the range scaled on arrival
    EXPECT_EQ(rocketOwner->health(), 1000);
}

TEST_F(ExplosionTest, AUnitStruckOffItsBodyPartsTakesTheAreaDamageOnce) {
    auto* struck = Unit(1, {0, 0, 1});
    auto* capsule = engine::GameObject::Create("Mover", struck->transform());  // no DamageObject

    // With no body part to go by there is no direct hit, and the struck unit must not be left out
    // of the area either: 1 - 1/4 = 0.75, and 200 * 0.75 = 150.
    bm->ExplosionDamage({0, 0, 0}, nullptr, "Rocket", 200, 4.0f, struck, capsule->transform());

    ASSERT_EQ(HitsOn(1), 1);
    EXPECT_EQ(HitOn(1)->area, Area::BODY);
    EXPECT_FLOAT_EQ(HitOn(1)->range, 0.75f);
    EXPECT_EQ(struck->health(), 850);
}

TEST_F(ExplosionTest, DirectHitAreaFollowsTheBodyPart) {
    const std::pair<DamageObject::Part, Area> cases[] = {
        {DamageObject::Part::Head, Area::HEAD},
        {DamageObject::Part::Body, Area::BODY},
        {DamageObject::Part::Leg, Area::BODY},
        {DamageObject::Part::Vehicle, Area::UNKNOWN},
    };
    // At 50 units the blast of radius 1 cannot reach the unit, so the single hit in each round is
    // the direct one.
    auto* unit = Unit(7, {50, 0, 0});
    auto* part = unit->gameObject()->AddComponent<DamageObject>();
    for (auto [p, area] : cases) {
        bm->hits.clear();
        part->part = p;
        bm->ExplosionDamage({0, 0, 0}, nullptr, "Rocket", 10, 1.0f, unit, part);
        ASSERT_EQ(bm->hits.size(), 1u);
        EXPECT_EQ(bm->hits[0].area, area) << int(p);
    }
}

TEST_F(ExplosionTest, AreaDamageFallsOffLinearlyAndStopsAtTheRim) {
    struct Case {
        float distance;
        bool hit;
        float range;
        int applied;  // what the monster loses: the damage times the range, truncated
    };
    // With a radius of 5, a distance of 4 gives 1 - 4/5 = 0.2. At 4.999 the unit is still hit, but
    // 100 * 0.0002 = 0.02 is cut to no damage at all; at exactly 5 there is no hit.
    const Case cases[] = {{0.0f, true, 1.0f, 100},    {2.5f, true, 0.5f, 50}, {4.0f, true, 0.2f, 20},
                          {4.999f, true, 0.0002f, 0}, {5.0f, false, 0, 0},    {7.0f, false, 0, 0}};
    int id = 10;
    std::vector<game::Monster*> units;
    for (const auto& c : cases) units.push_back(Unit(id++, {c.distance, 0, 0}));

    bm->ExplosionDamage({0, 0, 0}, nullptr, "Rocket", 100, 5.0f);

    // Ids run in step with the cases, so id - 10 is the index into the units.
    id = 10;
    for (const auto& c : cases) {
        EXPECT_EQ(units[size_t(id - 10)]->health(), 1000 - c.applied) << c.distance;
        // Moves on to the next id here, before the early continue for missed units, so ids and
        // cases stay in step; the health check above needs the old value.
        const auto* h = HitOn(id++);
        ASSERT_EQ(h != nullptr, c.hit) << c.distance;
        if (!h) continue;
        EXPECT_NEAR(h->range, c.range, 1e-4f) << c.distance;
        EXPECT_EQ(h->area, Area::BODY);
        EXPECT_EQ(h->damage, 100);  // scaling by range is the receiver's job
    }
}

TEST_F(ExplosionTest, OwnBlastHurtsByHealthGradeAndThrowsThePlayerClear) {
    game::UserInfo::instance().Hp_Grade = 3;
    auto* player = Unit<TestPlayer>(-1, {0, 0, 0});
    auto* monster = Unit(4, {1, 0, 0});

    bm->ExplosionDamage({0, 0, 0}, player, "Rocket", 100, 5.0f);

    const auto* self = HitOn(-1);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->damage, 16);  // 100 / (2 * 3)
    EXPECT_EQ(self->atk, -1);
    ASSERT_EQ(bm->playerHits.size(), 1u);  // routed to the player
    EXPECT_EQ(bm->playerHits[0].damage, 16);
    // The player stands at the centre, so the factor is 1 and the full 16 is lost. The reduction
    // applies to the owner alone: the monster's damage below is still based on 100.
    EXPECT_EQ(player->health(), 984);
    EXPECT_EQ(monster->health(), 920);      // 100 at range 0.8
    ASSERT_EQ(player->thrusts.size(), 1u);  // thrown by the blast, not pushed as by a monster
    EXPECT_FLOAT_EQ(player->thrusts[0].distance, 1.0f);
    EXPECT_EQ(HitsOn(monster->unitId), 1);
    EXPECT_EQ(PlayingClip(slow), "SlowExplosion");
}

TEST_F(ExplosionTest, OwnerKilledByOwnBlastStopsTheBlastAndPlaysOnlyTheDeathSlowMotion) {
    // At grade 1 the player's own share is 50, well over these 10 health points.
    auto* player = Unit<TestPlayer>(-1, {0, 0, 0}, 10);  // registered first: hit first
    auto* monster = Unit(4, {1, 0, 0});
    // Set so that the check at the end can see the death switch it off.
    bm->onPlaying = true;

    bm->ExplosionDamage({0, 0, 0}, player, "Rocket", 100, 5.0f);

    EXPECT_TRUE(player->isDead());
    // The monster is well inside the radius, so it is spared only because the blast ends once its
    // owner dies.
    EXPECT_EQ(HitsOn(monster->unitId), 0);
    EXPECT_EQ(monster->health(), 1000);
    // No blast slow motion: the death's own plays, and the run ends.
    EXPECT_EQ(PlayingClip(slow), "SlowDeath");
    EXPECT_EQ(bm->stopPlays, 1);
    EXPECT_FALSE(bm->onPlaying);
}

TEST_F(ExplosionTest, ADeathThatSetsOffAnotherBlastDoesNotDerailTheFirst) {
    // At distance 1 of 10 the factor is 0.9, and 90 damage is more than enough to kill.
    auto* first = Unit(1, {1, 0, 0}, 10);
    Unit(2, {2, 0, 0});
    Unit(3, {3, 0, 0});
    // Runs inside the first blast, while that is still working through its targets, and both
    // changes the registry and starts a second blast. Units 2 and 3 must still be hit exactly
    // once. The inner blast is 100 units away with a radius of 1, so it adds no hits of its own.
    first->SetEventHealth([this, first](int hp, int) {
        if (hp > 0) return;
        first->SetEnabled(false);  // off the registry, as a dead monster goes
        bm->ExplosionDamage({100, 0, 0}, first, "Rocket", 10, 1.0f);
    });
    bm->ExplosionDamage({0, 0, 0}, nullptr, "Rocket", 100, 10.0f);
    EXPECT_EQ(HitsOn(1), 1);
    EXPECT_EQ(HitsOn(2), 1);
    EXPECT_EQ(HitsOn(3), 1);
    EXPECT_TRUE(first->isDead());
    EXPECT_EQ(game::BattleManager::killMonsterCount, 1);
    EXPECT_EQ(game::BattleManager::headshotCount, 0);  // a blast kill is a normal one
}

TEST_F(ExplosionTest, AZeroHealthGradeIsTreatedAsTheFirst) {
    // Dividing by twice the grade would be a division by zero here; counted as grade 1 it gives
    // 100 / 2 = 50.
    game::UserInfo::instance().Hp_Grade = 0;
    auto* player = Unit<TestPlayer>(-1, {0, 0, 0});
    bm->ExplosionDamage({0, 0, 0}, player, "Rocket", 100, 5.0f);
    ASSERT_NE(HitOn(-1), nullptr);
    EXPECT_EQ(HitOn(-1)->damage, 50);
    EXPECT_EQ(player->health(), 950);
}

TEST_F(ExplosionTest, BlastThatHitsNothingPlaysNoSlowMotion) {
    Unit(1, {10, 0, 0});
    bm->ExplosionDamage({0, 0, 0}, nullptr, "Rocket", 100, 5.0f);
    EXPECT_TRUE(bm->hits.empty());
    EXPECT_FALSE(slow->enabled());
}

TEST_F(ExplosionTest, MonsterBlastArrivesAfterTheDelayAndChainsThroughExplosiveMonsters) {
    // All stand on one line: the first bomber at 0, the bystander at 1, the second bomber at 2 and
    // the far unit at 4.5. With radii of 3 the first blast reaches the second bomber but not the
    // far unit, which is 2.5 from the second.
    auto* first = Unit<ExplosiveMonster>(1, {0, 0, 0});
    first->damage = 40;
    first->attackRadius = 3.0f;
    auto* second = Unit<ExplosiveMonster>(2, {2, 0, 0});
    second->damage = 60;
    second->attackRadius = 3.0f;
    auto* bystander = Unit(3, {1, 0, 0});
    Unit(4, {4.5f, 0, 0});  // beyond the first blast only

    first->ExplosiveDie();
    // The delay ends between 0.25 and 0.35 seconds, so nothing may have landed yet.
    RunFor(0.25);
    EXPECT_TRUE(bm->hits.empty());
    EXPECT_FALSE(second->onExplosion);

    RunFor(0.1);
    EXPECT_TRUE(second->onExplosion);  // blew up instead of taking damage
    EXPECT_EQ(HitsOn(2), 0);
    const auto* h = HitOn(3);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->weapon, "ExplosiveMonster");
    EXPECT_EQ(h->atk, 1);
    EXPECT_EQ(h->damage, 40);
    EXPECT_NEAR(h->range, 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(HitsOn(4), 0);
    EXPECT_EQ(bystander->health(), 1000 - 26);  // 40 at two thirds

    RunFor(0.35);  // the second blast reaches the bystander and the far unit, not the spent first
    // Counted rather than looked up, since HitOn would return the bystander's hit from the first
    // blast again.
    EXPECT_EQ(HitsOn(3), 2);
    ASSERT_EQ(HitsOn(4), 1);
    EXPECT_EQ(HitOn(4)->atk, 2);
    EXPECT_NEAR(HitOn(4)->range, 0.5f / 3.0f, 1e-5f);
    EXPECT_EQ(HitsOn(1), 0);
}

TEST_F(ExplosionTest, DelayedBlastSkipsUnitsThatDiedOrVanishedMeanwhile) {
    auto* bomber = Unit<ExplosiveMonster>(1, {0, 0, 0});
    bomber->damage = 10;
    auto* dies = Unit(2, {1, 0, 0});
    auto* vanishes = Unit(3, {1, 0, 1});

    bomber->ExplosiveDie();
    // Both units leave between the trigger and the blast, one dead but still an object, the other
    // destroyed. Targets therefore have to be judged when the blast lands, not when it is set off.
    dies->SetDamage(1000);
    engine::Object::Destroy(vanishes->gameObject());
    RunFor(0.5);
    EXPECT_TRUE(bm->hits.empty());
}

TEST_F(ExplosionTest, DelayedBlastIsDroppedWithTheManager) {
    auto* bomber = Unit<ExplosiveMonster>(1, {0, 0, 0});
    bomber->damage = 10;
    auto* target = Unit(2, {1, 0, 0}, 100);
    bomber->ExplosiveDie();
    // The blast is still pending when its manager goes. It must neither hurt the target nor run on
    // the destroyed manager.
    engine::Object::Destroy(bm->gameObject());
    RunFor(0.5);
    EXPECT_EQ(target->health(), 100);
    EXPECT_EQ(game::BattleManager::instance(), nullptr);
}

// The weapon handler is found below the player once known, and found again once it is gone.
TEST_F(ExplosionTest, CharacterWeaponIsLookedUpInThePlayersChildren) {
    EXPECT_EQ(bm->characterWeapon(), nullptr);
    auto* player = engine::GameObject::Create("Player");
    auto* hand = engine::GameObject::Create("Hand", player->transform());
    auto* weapon = hand->AddComponent<game::CharacterWeapon>();
    bm->localPlayerObject = player;
    EXPECT_EQ(bm->characterWeapon(), weapon);
    engine::Object::Destroy(hand);
    // Lets a frame pass so that the destroyed hand is gone; the weapon found earlier must not be
    // handed out again.
    Step(1.0 / 60.0, 1);
    auto* second = engine::GameObject::Create("Hand2", player->transform())->AddComponent<game::CharacterWeapon>();
    EXPECT_EQ(bm->characterWeapon(), second);
}

}  // namespace
