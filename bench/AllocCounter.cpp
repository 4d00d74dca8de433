/*
 * Replaces the global operator new and delete and installs Bullet's allocator hooks, so that heap
 * requests are counted on their way to the C allocator. A Bullet request raises both counters,
 * which makes its count a share of the total. Memory comes from malloc or posix_memalign, and free
 * accepts both, so one release function serves all the paths.
 */
#include "bench/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {
std::atomic<uint64_t> g_allocs{0};
std::atomic<uint64_t> g_bulletAllocs{0};

// Relaxed order is enough: the counter guards no other data, and only its sum matters.
void Count() { g_allocs.fetch_add(1, std::memory_order_relaxed); }

// Bullet allocates its arrays, pools and aligned objects through its own hooks, not operator new.
void* BulletAlloc(size_t n) {
    Count();
    g_bulletAllocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    return std::malloc(n ? n : 1);
}
void* BulletAlignedAlloc(size_t n, int alignment) {
    Count();
    g_bulletAllocs.fetch_add(1, std::memory_order_relaxed);
    void* p = nullptr;
    // posix_memalign refuses alignments below the size of a pointer: with 8-byte pointers, 4 is
    // raised to 8 and 16 stays 16.
    size_t a = alignment < int(sizeof(void*)) ? sizeof(void*) : size_t(alignment);
    return posix_memalign(&p, a, n ? n : 1) == 0 ? p : nullptr;
}
void BulletFree(void* p) { std::free(p); }

// Before any world exists, so every Bullet block is freed by the allocator that made it.
const bool g_bulletHooked = [] {
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    btAlignedAllocSetCustomAligned(BulletAlignedAlloc, BulletFree);
    return true;
}();
}  // namespace

namespace bench {
uint64_t AllocationCount() { return g_allocs.load(std::memory_order_relaxed); }
uint64_t BulletAllocationCount() { return g_bulletAllocs.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t n) {
    Count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
