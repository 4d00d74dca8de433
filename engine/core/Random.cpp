/*
 * Advances one shared four-word state and shapes its 32-bit draws into ranges, points and
 * rotations. Every result comes from NextUInt, so adding, removing or reordering calls changes
 * what later calls return for the same seed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    uint64_t x = seed;
    // SplitMix advances x, so the two calls differ and even a small seed fills all four words.
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    // An all-zero state would produce zeros for ever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Scales the draw by the span and keeps the high half: with span 10, a draw of 0x80000000
    // gives 5 and the largest gives 9. The 64-bit arithmetic also holds the full int range.
    return int(int64_t(min) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}

float Random::value() { return float(double(NextUInt()) / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

glm::vec3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 6.2831853f);
    // Rounding could push the difference just below zero, and the root would then be NaN.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so the cube root keeps points from crowding the
// centre: 0.125 becomes 0.5.
glm::vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

glm::vec2 Random::insideUnitCircle() {
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

glm::quat Random::rotation() {
    float u1 = value(), u2 = Range(0.0f, 6.2831853f), u3 = Range(0.0f, 6.2831853f);
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3));
}

}  // namespace engine
