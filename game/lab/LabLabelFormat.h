#pragma once
#include <cstdint>
#include <string>

namespace game {

// Number formats of the lab's balance labels.
struct LabLabelFormat {
    // "n0": digit grouping with ",", no decimals ("-1,234,567").
    static std::string N0(int64_t value);
    // Gold: "n0" below 1,000,000 (and when negative), thousands with "K" below 1,000,000,000,
    // millions with "M" from there ("999,999", "1000K", "999999K", "1000M").
    static std::string Gold(int64_t value);
    // Lucky boxes out of the most that can be held: "8/6".
    static std::string LuckyBox(int count);
};

}  // namespace game
