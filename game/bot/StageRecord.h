#pragma once
#include <cstdint>
#include <string>

namespace game {

// One stage of an autoplay run as the balance report shows it.
struct StageRecord {
    enum class Outcome { Cleared, Died, TimedOut };

    std::string skill;
    int grade = 0;
    Outcome outcome = Outcome::Cleared;
    double gameSeconds = 0.0;
    int kills = 0, headShots = 0, kicks = 0;
    int shots = 0, hits = 0;
    int damageTaken = 0;
    int64_t goldEarned = 0, goldSpent = 0;
    int vornStoneEarned = 0, vornStoneSpent = 0;
    std::string weapon;
    int healthUpgrade = 0;  // health the lab has added
    std::string labBought;  // what the visit to the lab after the stage bought, "; " between items

    static const char* Name(Outcome o) {
        switch (o) {
            case Outcome::Died: return "died";
            case Outcome::TimedOut: return "timed out";
            default: return "cleared";
        }
    }
};

}  // namespace game
