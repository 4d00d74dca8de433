#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/FontAtlas.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/WidgetPass.h"
#include "engine/render/Overlay.h"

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

// The font atlas fills up halfway through a frame's text and starts over: every glyph drawn that
// frame still samples its own place in the atlas, not one a later glyph took over.
TEST(OverlayTextTest, GlyphsPointAtTheAtlasAsItIsAfterItStartedOver) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.Load(FontAtlas::DefaultFonts(), error)) << error;
    int fit = 0;  // how many large Hangul glyphs the atlas holds, plus the one that did not fit
    {
        FontAtlas probe;
        ASSERT_TRUE(probe.Load(FontAtlas::DefaultFonts(), error));
        while (probe.resets() == 0) probe.Get(U'\uAC00' + char32_t(fit++), 200);
    }
    for (int i = 0; i < fit - 4; ++i) font.Get(U'\uAC00' + char32_t(i), 200);  // room for three more
    Overlay overlay;
    overlay.AddText("\xEB\x80\x80\xEB\x80\x81\xEB\x80\x82", {10, 500}, 200, glm::vec4(1));
    overlay.AddText("\xEB\x80\x83\xEB\x80\x84", {10, 200}, 200, glm::vec4(1));
    GLRenderer gl;  // no context: vertices only
    gl.BuildOverlay(overlay, font, 1280, 720, 1280, 720);
    ASSERT_EQ(font.resets(), 1u);
    const std::u32string chars = U"\uB000\uB001\uB002\uB003\uB004";
    std::vector<glm::vec2> drawn;  // first corner of each glyph quad: (u0, v1)
    const auto& v = gl.overlayVertices();
    for (size_t i = 0; i + 5 < v.size(); i += 6) drawn.push_back(v[i].uv);
    ASSERT_EQ(drawn.size(), chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const auto& g = font.Get(chars[i], 200);
        EXPECT_EQ(drawn[i], glm::vec2(g.uv.x, g.uv.w)) << "glyph " << i;
    }
    EXPECT_EQ(font.resets(), 1u);
}

}  // namespace
