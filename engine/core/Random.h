#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The game's one random generator (xoshiro128**), so a run is reproducible from its seed.
class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t NextUInt();
    // Integer range: min inclusive, max exclusive (returns min when max <= min).
    static int Range(int min, int max);
    // Float range: both ends inclusive.
    static float Range(float min, float max);
    static float value();  // [0, 1] inclusive
    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();
    static glm::vec3 onUnitSphere();
    static glm::quat rotation();

private:
    static inline uint32_t s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x7F4A7C15u};
};

}  // namespace engine
