#pragma once
#include <cstdint>

namespace game {

// What the bot spends in the laboratory between stages, through the lab's own operations:
// upgrade the equipped weapon, then health, then skills; buy the next weapon family when it
// can afford it. Not written yet: for now it spends nothing, so the run's Gold and VornStone
// only grow and the bot plays every stage with the weapon and stats it started with.
class LabPolicy {
public:
    struct Spent {
        int64_t gold = 0;
        int vornStone = 0;
    };
    // Between two stages, before the next one loads.
    Spent BetweenStages() { return {}; }
};

}  // namespace game
