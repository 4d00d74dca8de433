#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"

namespace {

// A typical small behaviour: reads time, moves its object, now and then waits in a routine.
class Spinner final : public engine::Behaviour {
public:
    float angle = 0.0f;
    void Update() override {
        angle += 90.0f * engine::Time::deltaTime;
        transform()->localPosition.x += 0.01f * engine::Time::deltaTime;
    }
};

class Pulser final : public engine::Behaviour {
public:
    int pulses = 0;
    void Start() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitForSeconds(0.1f);
            ++pulses;
        }
    }
};

void BM_FrameLoop(benchmark::State& state) {
    const int objects = int(state.range(0));
    engine::ManualClock clock;
    engine::Engine eng(clock);
    for (int i = 0; i < objects; ++i) {
        auto* go = engine::GameObject::Create("unit");
        if (i % 10 == 0)
            go->AddComponent<Pulser>();
        else
            go->AddComponent<Spinner>();
    }
    // Reach steady state: starts done, routine frames pooled.
    for (int i = 0; i < 30; ++i) {
        clock.Advance(1.0 / 60.0);
        eng.Step();
    }
    const int64_t frames = bench::RunCountingAllocations(state, [&](int64_t) {
        clock.Advance(1.0 / 60.0);
        eng.Step();
    });
    state.counters["ns_per_object"] =
        benchmark::Counter(double(objects) * double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A pooled unit that runs a routine while it is out of the pool.
class PooledPulser final : public engine::Behaviour {
public:
    int pulses = 0;
    void OnEnable() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitForSeconds(0.1f);
            ++pulses;
        }
    }
};

// Runs after the units, as the camera runs after the weapon: units that come back take their
// place before it in the update list instead of at its end.
class LateWatcher final : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 100;
    int frames = 0;
    void LateUpdate() override { ++frames; }
};

// Pool churn outside the update pass (routines, invokes, end-of-frame destruction, animation
// events): a quarter of the units go inactive and come back every frame, with or without a
// routine each (second argument 1), or with a few late-order behaviours after them (2). The
// cost per unit must not grow with the number of units.
void BM_PoolChurnOutsideUpdate(benchmark::State& state) {
    const int objects = int(state.range(0));
    engine::ManualClock clock;
    engine::Engine eng(clock);
    std::vector<engine::GameObject*> units;
    for (int i = 0; i < objects; ++i) {
        units.push_back(engine::GameObject::Create("unit"));
        if (state.range(1) == 1)
            units.back()->AddComponent<PooledPulser>();
        else
            units.back()->AddComponent<Spinner>();
    }
    if (state.range(1) == 2)
        for (int i = 0; i < 8; ++i) engine::GameObject::Create("watcher")->AddComponent<LateWatcher>();
    for (int i = 0; i < 30; ++i) {
        clock.Advance(1.0 / 60.0);
        eng.Step();
    }
    int64_t toggles = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < units.size(); i += 4) units[i]->SetActive(false);
        for (size_t i = 0; i < units.size(); i += 4) units[i]->SetActive(true);
        toggles += int64_t(units.size() / 4);
        clock.Advance(1.0 / 60.0);
        eng.Step();
    }
    state.counters["ns_per_unit"] =
        benchmark::Counter(double(toggles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PoolChurnOutsideUpdate)->ArgsProduct({{1000, 4000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace
