#pragma once
#include <string>

namespace game {

// The value texts of the lab's cards and popups.
struct LabStatText {
    static std::string Number(int value);
    // At most two decimals: table floats such as 1.15 show as written, not as 1.14999998.
    static std::string Number(float value);
    // A weapon's spread as shown: 1000 / accuracy rounded up (0 for a weapon without accuracy).
    static int Spread(int accuracy);
    // "[7DC8D0]now [FF5B5B]→ next", with `unit` after each value.
    static std::string Compare(int now, int next, const char* unit = "");
    static std::string Compare(float now, float next, const char* unit = "");
};

}  // namespace game
