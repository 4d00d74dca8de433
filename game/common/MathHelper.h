/*
 * Float circle constants and an unclamped linear blend: Lerp(10, 20, 1.5) gives 25.
 */
#pragma once

namespace game {

struct MathHelper {
    static constexpr float Pi = 3.1415927f;
    static constexpr float HalfPi = 1.5707964f;
    static double Lerp(double from, double to, double step) { return (to - from) * step + from; }
};

}  // namespace game
