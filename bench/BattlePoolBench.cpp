/*
 * Measures what a battle frame costs when effects, items and projectiles come out of pools. The
 * setup registers prefabs holding at most one component, then builds the pools and a grid of
 * units, some of which can explode. One lambda is the whole frame: it revives units, takes from
 * the pools and gives back, deals the blasts and only then steps the engine. It runs 240 times
 * unmeasured before going to the allocation counter, which keeps setup cost out of the result.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "game/battle/GameObjectQueue.h"
#include "game/units/ThrowWeaponPool.h"
#include "game/common/WorldEffects.h"
#include "game/units/ExplosiveMonster.h"
#include "game/units/MonsterThrowWeapon.h"
#include "tests/game/battle/SlowMotionFixture.h"
#include "tests/game/battle/TestBattleManager.h"

namespace {

class Item final : public engine::Behaviour {};

// The prefab is named after the last path segment: "Items/Gold" gives "Gold". Without a slash,
// rfind returns npos, adding 1 wraps to 0 and the whole path becomes the name. The lambda holds
// the builder by value, so it does not depend on this call's arguments staying alive.
void RegisterTemplate(const std::string& path, engine::Prefab::Builder build) {
    const std::string name = path.substr(path.rfind('/') + 1);
    engine::Resources::Register<engine::Prefab>(path, [name, build = std::move(build)] {
        return std::make_shared<engine::Prefab>(name, build);
    });
}

// A busy battle frame: effects from the rings, items and projectiles out of and back into their
// pools, a rocket blast over every unit, a monster blast that lands 0.3 s later, slow motion.
void BM_BattlePoolsSteadyFrame(benchmark::State& state) {
    const int units = int(state.range(0));
    engine::ManualClock clock;
    engine::Engine eng(clock);
    RegisterTemplate("Effects/HitWorld", [](engine::GameObject&) {});
    RegisterTemplate("Effects/explosionSmoke", [](engine::GameObject&) {});
    RegisterTemplate("Items/Gold", [](engine::GameObject& g) { g.AddComponent<Item>(); });
    RegisterTemplate("Effects/ThrowWeapon/Axe",
                     [](engine::GameObject& g) { g.AddComponent<game::MonsterThrowWeapon>(); });

    auto* bm = engine::GameObject::Create("PVEBattleManager")->AddComponent<battle_test::TestBattleManager>();
    bm->record = false;
    battle_test::MakeSlowMotion();
    game::WorldEffects::instance()->Init();
    auto* throwPool = engine::GameObject::Create("ThrowWeaponPool")->AddComponent<game::ThrowWeaponPool>();
    auto axe = engine::Resources::Load<engine::Prefab>("Effects/ThrowWeapon/Axe");
    auto* itemRoot = engine::GameObject::Create("Items");
    game::GameObjectQueue<Item> items;
    items.Init(engine::Resources::Load<engine::Prefab>("Items/Gold"), itemRoot->transform(), 10);

    std::vector<game::GameUnit*> all;
    for (int i = 0; i < units; ++i) {
        auto* go = engine::GameObject::Create("Monster");
        go->transform()->SetPosition({float(i % 10), 0, float(i / 10)});  // NOLINT(bugprone-integer-division): the row
        // Index 0 has to be an exploding monster, because the frame casts all[0] without a check.
        // Every fifth unit is one: 2 of 10, 12 of 60.
        game::GameUnit* u = (i % 5 == 0) ? static_cast<game::GameUnit*>(go->AddComponent<game::ExplosiveMonster>())
                                         : go->AddComponent<battle_test::TestUnit>();
        u->unitId = i;
        all.push_back(u);
    }
    std::vector<Item*> out;
    // Three items a frame fit in here and clear() keeps the capacity, so this list does not
    // allocate while allocations are counted.
    out.reserve(16);

    auto frame = [&](int n) {
        // Respawn: full health, and once a second the exploding monsters are armed again.
        for (auto* u : all) {
            if (u->isDead()) u->SetupHealth(1000000);
            if (n % 60 == 0)
                if (auto* em = dynamic_cast<game::ExplosiveMonster*>(u)) em->onExplosion = false;
        }
        auto* fx = game::WorldEffects::instance();
        fx->PlayEffect("level", {1, 0, 1}, {0, 0, 1});
        fx->PlayEffect("explosion", {2, 0, 2}, {0, 1, 0});
        for (int k = 0; k < 3; ++k) out.push_back(items.Pop());
        for (Item* it : out) it->GetComponent<game::PoolableObject>()->ReturnToPool();
        out.clear();
        auto* tw = throwPool->GetThrowWeapon(*axe);
        throwPool->PushThrowWeapon(tw);
        bm->ExplosionDamage({5, 0, 5}, nullptr, "Rocket", 50, 6.0f);
        // Falls on the same frames as the re-arming above, which has to come first so that
        // onExplosion is false by now.
        if (n % 60 == 0) static_cast<game::ExplosiveMonster*>(all[0])->ExplosiveDie();
        clock.Advance(1.0 / 60.0);
        eng.Step();
    };
    for (int i = 0; i < 240; ++i) frame(i);  // steady state: routine frames and scratch lists sized

    bench::RunCountingAllocations(state, [&](int64_t i) { frame(int(i)); });
    engine::Resources::Clear();
}
BENCHMARK(BM_BattlePoolsSteadyFrame)->Arg(10)->Arg(60);

}  // namespace
