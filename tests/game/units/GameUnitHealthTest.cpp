/*
 * Checks a hit point pool on its own, then a unit that puts a second pool, the shield, in front of
 * it. Listeners write (points, maximum) pairs into a log, and since subscribing already reports
 * the current values, the tests either clear that first entry or count it. The unit tests run on
 * the engine fixture because units are components: there a static list must follow which units are
 * enabled, and a damage object must get back the weight it was built with.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/common/DamageObject.h"
#include "game/common/GameUnit.h"
#include "game/common/GameUnitHealth.h"
#include "tests/support/EngineTest.h"

namespace {

using game::GameUnit;
using game::GameUnitHealth;
using Told = std::vector<std::pair<int, int>>;

// The returned listener keeps a reference to the log, so the log has to live as long as the pool
// may still tell it.
GameUnitHealth::EventHealthDelegate Recorder(Told& log) {
    return [&log](int h, int m) { log.push_back({h, m}); };
}

TEST(GameUnitHealthTest, ChangesAreClampedOrIgnoredAndEveryAcceptedOneIsTold) {
    struct Case {
        const char* what;
        void (*op)(GameUnitHealth&);
        int health;
        bool told;
    };
    const Case cases[] = {
        {"damage", [](GameUnitHealth& h) { h.SetDamage(30); }, 70, true},
        {"overkill stops at 0", [](GameUnitHealth& h) { h.SetDamage(500); }, 0, true},
        {"damage 0", [](GameUnitHealth& h) { h.SetDamage(0); }, 100, false},
        {"negative damage", [](GameUnitHealth& h) { h.SetDamage(-5); }, 100, false},
        {"heal 0", [](GameUnitHealth& h) { h.AddHealth(0); }, 100, false},
        {"set above max", [](GameUnitHealth& h) { h.SetHealth(101); }, 100, false},
        {"set below 0", [](GameUnitHealth& h) { h.SetHealth(-1); }, 100, false},
        {"set same value", [](GameUnitHealth& h) { h.SetHealth(100); }, 100, true},
        {"heal caps at max",
         [](GameUnitHealth& h) {
             h.SetHealth(90);
             h.AddHealth(50);
         },
         100, true},
        {"huge heal",
         [](GameUnitHealth& h) {
             h.SetHealth(90);
             // 90 + 0x7fffffff does not fit in an int, so adding first and capping afterwards
             // would overflow.
             h.AddHealth(0x7fffffff);
         },
         100, true},
    };
    for (const auto& c : cases) {
        GameUnitHealth h;
        h.SetupHealth(100, 100);
        Told log;
        h.AddEventHealth(Recorder(log));
        // Subscribing has just logged (100, 100); left in place it would make the ignored changes
        // look told.
        log.clear();
        c.op(h);
        EXPECT_EQ(h.health(), c.health) << c.what;
        EXPECT_EQ(!log.empty(), c.told) << c.what;
        if (!log.empty()) {
            EXPECT_EQ(log.back(), std::make_pair(c.health, 100)) << c.what;
        }
    }
}

TEST(GameUnitHealthTest, HitOnADeadPoolTellsZeroAgain) {
    GameUnitHealth h;
    h.SetupHealth(10, 10);
    h.SetDamage(10);
    Told log;
    h.AddEventHealth(Recorder(log));
    h.SetDamage(5);
    EXPECT_EQ(log, (Told{{0, 10}, {0, 10}}));
    EXPECT_TRUE(h.isDead());
}

TEST(GameUnitHealthTest, SetupWithoutResetKeepsPointsAboveTheNewMaximumUntilTheNextHeal) {
    GameUnitHealth h;
    h.SetupHealth(100);
    Told log;
    h.AddEventHealth(Recorder(log));
    log.clear();
    // Passing false lowers the maximum alone: 100 points stay over a maximum of 60 and the
    // listener hears nothing. The heal of 1 then brings them down to 60, while the setup with 80
    // refills to 80.
    h.SetupHealth(60, false);
    EXPECT_EQ(h.health(), 100);
    EXPECT_TRUE(log.empty());
    h.AddHealth(1);
    EXPECT_EQ(h.health(), 60);
    h.SetupHealth(80);
    EXPECT_EQ(h.health(), 80);
}

TEST(GameUnitHealthTest, ListenersHearTheCurrentValuesWhenTheySubscribe) {
    GameUnitHealth h;
    h.SetupHealth(0);  // a zero shield at respawn
    Told first, second, third;
    h.SetEventHealth(Recorder(first));
    EXPECT_EQ(first, (Told{{0, 0}}));
    EXPECT_TRUE(h.isDead());  // a maximum of 0 is dead

    h.SetupHealth(50);
    h.AddEventHealth(Recorder(second));
    EXPECT_EQ(second, (Told{{50, 50}}));
    h.SetEventHealth(Recorder(third));  // replaces both
    h.SetDamage(10);
    EXPECT_EQ(first.back(), std::make_pair(50, 50));
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(third.back(), std::make_pair(40, 50));

    h.SetEventHealth(nullptr);
    h.SetDamage(10);
    EXPECT_EQ(third.back(), std::make_pair(40, 50));
}

TEST(GameUnitHealthTest, AListenerMayReplaceTheListenersWhileBeingTold) {
    GameUnitHealth h;
    h.SetupHealth(10);
    Told late;
    int calls = 0;
    // The listener is removed by its own call, so the pool has to cope with its list changing
    // before that call returns. The count reaches 2 from subscribing and the fatal hit; the later
    // hit goes to the new listener alone.
    h.AddEventHealth([&](int hp, int) {
        ++calls;
        if (hp == 0) h.SetEventHealth(Recorder(late));  // e.g. a respawn from a death listener
    });
    h.SetDamage(10);
    EXPECT_EQ(calls, 2);
    h.SetDamage(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(late.back(), std::make_pair(0, 10));
}

class Dummy : public GameUnit {
public:
    void SetRemoteDamage(std::string_view, int, eDamageArea) override {}
    void SetRemoteRangeDamage(std::string_view, int, eDamageArea) override {}
    void SetRangeDamage(std::string_view, int, eDamageArea, float) override {}
};

class GameUnitTest : public testing_support::EngineTest {
protected:
    Dummy* Make(const char* name) { return engine::GameObject::Create(name)->AddComponent<Dummy>(); }
};

TEST_F(GameUnitTest, ShieldTakesWholeHitsUntilEmptyAndHealingSkipsIt) {
    Dummy* u = Make("Unit");
    u->SetupHealth(100);
    u->SetupShield(50, false);
    u->shield.SetHealth(5);
    // The 5 shield points absorb all 30: the remaining 25 are lost instead of passing to the hit
    // points.
    u->SetDamage(30);
    EXPECT_EQ(u->shieldHealth(), 0);
    EXPECT_EQ(u->health(), 100);
    u->SetDamage(30);
    EXPECT_EQ(u->health(), 70);
    u->AddHealth(10);
    EXPECT_EQ(u->health(), 80);
    EXPECT_EQ(u->shieldHealth(), 0);
}

TEST_F(GameUnitTest, OneHitPointListenerButShieldListenersAccumulate) {
    Dummy* u = Make("Unit");
    u->SetupHealth(100);
    u->SetupShield(20);
    Told hp1, hp2, sh1, sh2;
    u->SetEventHealth(Recorder(hp1));
    u->SetEventHealth(Recorder(hp2));
    u->AddEventsShield(Recorder(sh1));
    u->AddEventsShield(Recorder(sh2));
    u->SetDamage(5);
    EXPECT_EQ(sh1.back(), std::make_pair(15, 20));
    EXPECT_EQ(sh2.back(), std::make_pair(15, 20));
    u->ClearEventShield();
    // 15 empties the shield and the next 30 takes the hit points from 100 to 70. sh1 keeps two
    // entries, from subscribing and from the hit of 5; hp1 keeps one because hp2 replaced it.
    u->SetDamage(15);
    u->SetDamage(30);
    EXPECT_EQ(sh1.size(), 2u);
    EXPECT_EQ(hp1.size(), 1u);
    EXPECT_EQ(hp2.back(), std::make_pair(70, 100));
    EXPECT_FALSE(u->isDead());
}

TEST_F(GameUnitTest, RegistryFollowsEnabledUnits) {
    // The list is static, so a unit left over from another test would spoil the exact comparisons
    // below.
    ASSERT_TRUE(GameUnit::gameUnits.empty());
    Dummy* a = Make("A");
    Dummy* b = Make("B");
    EXPECT_EQ(GameUnit::gameUnits, (std::vector<GameUnit*>{a, b}));
    a->SetEnabled(false);
    EXPECT_EQ(GameUnit::gameUnits, (std::vector<GameUnit*>{b}));
    a->SetEnabled(true);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(GameUnit::gameUnits, (std::vector<GameUnit*>{a}));
    engine::Object::Destroy(a->gameObject());
    Step();
    EXPECT_TRUE(GameUnit::gameUnits.empty());
}

TEST_F(GameUnitTest, DamageObjectRestoresItsTemplateWeight) {
    engine::GameObject* go = nullptr;
    {
        // The weight is set while the scope is open, and the default read after it closes must be
        // this 2.5, so the default follows the built value.
        engine::BuildScope build;
        go = engine::GameObject::Create("Head");
        go->AddComponent<game::DamageObject>()->damageWeight = 2.5f;
    }
    auto* d = go->GetComponent<game::DamageObject>();
    EXPECT_FLOAT_EQ(d->defaultDamageWeinght, 2.5f);
    d->damageWeight = 9.0f;
    d->Reset();
    EXPECT_FLOAT_EQ(d->damageWeight, 2.5f);
}

}  // namespace
