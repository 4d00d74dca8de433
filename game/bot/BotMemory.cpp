/*
 * Steps the bot's button waits and random numbers, each call moving the stored state on.
 */
#include "game/bot/BotMemory.h"

#include <algorithm>

namespace game {

void BotMemory::CountDown(float dt) {
    reloadWait = std::max(0.0f, reloadWait - dt);
    toggleWait = std::max(0.0f, toggleWait - dt);
}

float BotDice::NextUnit() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // 53 bits fill a double exactly.
    return float(double(z >> 11) / double(1ull << 53)) * 2.0f - 1.0f;
}

}  // namespace game
