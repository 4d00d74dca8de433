#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/WidgetPass.h"

using namespace engine;

namespace {

// Area of the fan from `origin` through the outline points (unit square).
float FanArea(glm::vec2 o, const glm::vec2* p, int n) {
    float a = 0;
    for (int i = 0; i + 1 < n; ++i) {
        glm::vec2 u = p[i] - o, v = p[i + 1] - o;
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

TEST(WidgetPassTest, RadialFillsCoverTheirShareOfTheSprite) {
    struct Case {
        glm::vec2 origin;
        float start, sweep;
        bool invert;
        float area;
    } cases[] = {
        {{0.5f, 0.5f}, 0, 360, false, 1.0f},     // whole
        {{0.5f, 0.5f}, 0, 90, false, 0.25f},     // a quarter: top-right
        {{0.5f, 0.5f}, 0, 180, true, 0.5f},      // half, counter-clockwise
        {{0.5f, 0.5f}, 0, 45, false, 0.125f},
        {{0.5f, 0.0f}, -90, 90, false, 0.5f},    // half-circle fill, half way
        {{0.0f, 0.0f}, 0, 45, false, 0.5f},      // quarter fill from the corner, half way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.sweep << (c.invert ? " inverted" : ""));
        glm::vec2 pts[8];
        int n = RadialOutline(c.origin, c.start, c.sweep, c.invert, pts);
        glm::vec2 o = c.invert ? glm::vec2(1 - c.origin.x, c.origin.y) : c.origin;
        EXPECT_NEAR(FanArea(o, pts, n), c.area, 1e-4f);
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(pts[i].x, -1e-5f);
            EXPECT_LE(pts[i].x, 1 + 1e-5f);
        }
    }
    // A quarter clockwise from the top lies on the right; inverted, on the left.
    glm::vec2 pts[8];
    int n = RadialOutline({0.5f, 0.5f}, 0, 90, false, pts);
    EXPECT_NEAR(pts[n - 1].x, 1.0f, 1e-5f);
    n = RadialOutline({0.5f, 0.5f}, 0, 90, true, pts);
    EXPECT_NEAR(pts[n - 1].x, 0.0f, 1e-5f);
}

}  // namespace
