#pragma once
#include <cstdint>

#include <benchmark/benchmark.h>

namespace bench {
// Heap allocations made through the global operator new since start (replaced in the bench binary).
uint64_t AllocationCount();

// The benchmark loop: calls `step(i)` once per iteration (i counts from 0) and reports the heap
// allocations per call as the counter `counter`. Returns the number of calls.
template <class F>
int64_t RunCountingAllocations(benchmark::State& state, F&& step, const char* counter = "heap_allocs_per_frame") {
    uint64_t allocs = 0;
    int64_t calls = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        step(calls);
        allocs += AllocationCount() - before;
        ++calls;
    }
    state.counters[counter] = double(allocs) / double(calls ? calls : 1);
    return calls;
}
}  // namespace bench
