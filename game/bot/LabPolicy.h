#pragma once
#include <cstdint>

namespace game {

// What the bot spends in the laboratory between stages, through the lab's own operations:
// upgrade the equipped weapon, then health, then skills; buy the next weapon family when it
// can afford it. The laboratory screen is not in the game yet, so for now this spends nothing
// and the run's Gold and VornStone only grow.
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
