#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "tests/support/MonsterArena.h"

namespace {

using game::Monster;

// Monsters in a ring around the player walking in, turning, striking and throwing (one in
// five throws spears), one hit per frame and, twice a second, a kill whose body goes back and
// is respawned at once: the monsters' logic, physics and animation without the spawner.
void BM_MonsterLogicFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::ManualClock clock;
    engine::Engine eng(clock);
    {
        monster_test::MonsterArena arena;
        arena.bm->record = false;
        std::vector<Monster*> monsters;
        std::vector<glm::vec3> homes;
        for (int i = 0; i < count; ++i) {
            const bool thrower = i % 5 == 4;
            Monster* m = arena.Build(thrower ? Monster::AttackType::Throw : Monster::AttackType::Close);
            m->attackDelay = 0.5f;
            const float a = 6.2831853f * float(i) / float(count);
            const float r = 3.0f + float(i % 4) * 2.0f;
            homes.push_back({r * std::sin(a), 0.0f, r * std::cos(a)});
            monsters.push_back(m);
        }
        // Bodies handed back during a frame come out again after it, as the spawner's next round would.
        std::vector<int> due;
        due.reserve(size_t(count));
        auto respawn = [&](int i) {
            Monster* m = monsters[size_t(i)];
            arena.Spawn(m, i % 5 == 4 ? "Spear_Soldier" : "Wolf", homes[size_t(i)], i);
            m->onDeadFinished.Clear();
            m->onDeadFinished.Add([&due, i](Monster*) { due.push_back(i); });
        };
        for (int i = 0; i < count; ++i) respawn(i);

        auto frame = [&](int n) {
            arena.player->SetupHealth(1000);
            Monster* hit = monsters[size_t(n % count)];
            if (!hit->isDead())
                hit->SetRemoteDamage("AR_A01", n % 30 == 0 ? 100000 : 1, game::GameUnit::eDamageArea::BODY);
            clock.Advance(1.0 / 60.0);
            eng.Step();
            for (int i : due) respawn(i);
            due.clear();
        };
        for (int i = 0; i < 600; ++i) frame(i);  // every monster has walked in, died and come back

        bench::RunCountingAllocations(state, [&](int64_t i) { frame(int(i)); });
    }
    engine::Resources::Clear();
}
BENCHMARK(BM_MonsterLogicFrame)->Arg(5)->Arg(15)->Arg(45)->Unit(benchmark::kMicrosecond);

}  // namespace
