#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// A 64-bit FNV-1a digest of a run's end state: the run's counters (Gold, VornStone, kills,
// head shots, kicks, play time), the stage, the player's health and position, and every
// monster on the field (id, kind, health, death, position). Two runs that played out the
// same give the same hash; positions are taken bit for bit.
class RunHash {
public:
    static uint64_t Fnv1a(std::string_view bytes, uint64_t h = kOffset);
    static uint64_t OfGame();

    void Add(const void* data, size_t size);
    template <class T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
    uint64_t value() const { return h_; }

private:
    static constexpr uint64_t kOffset = 14695981039346656037ull;
    uint64_t h_ = kOffset;
};

}  // namespace game
