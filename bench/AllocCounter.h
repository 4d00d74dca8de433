#pragma once
#include <cstdint>

namespace bench {
// Heap allocations made through the global operator new since start (replaced in the bench binary).
uint64_t AllocationCount();
}
