#pragma once
#include <cstdint>

#include <benchmark/benchmark.h>

namespace bench {
// Heap allocations since start: the global operator new (replaced in the bench binary) and
// Bullet's own allocator hooks. The second counts Bullet's share alone.
uint64_t AllocationCount();
uint64_t BulletAllocationCount();

// The benchmark loop: calls `step(i)` once per iteration (i counts from 0) and reports the heap
// allocations per call as the counter `counter` (Bullet's share as "bullet_allocs_per_frame").
// Returns the number of calls.
template <class F>
int64_t RunCountingAllocations(benchmark::State& state, F&& step, const char* counter = "heap_allocs_per_frame") {
    uint64_t allocs = 0, bullet = 0;
    int64_t calls = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount(), bulletBefore = BulletAllocationCount();
        step(calls);
        allocs += AllocationCount() - before;
        bullet += BulletAllocationCount() - bulletBefore;
        ++calls;
    }
    const double n = double(calls ? calls : 1);
    state.counters[counter] = double(allocs) / n;
    state.counters["bullet_allocs_per_frame"] = double(bullet) / n;
    return calls;
}
}  // namespace bench
