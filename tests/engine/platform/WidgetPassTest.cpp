#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/FontAtlas.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/WidgetPass.h"
#include "engine/render/Overlay.h"
#include "engine/render/UIAtlasImage.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "tests/engine/ui/UITestSupport.h"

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
        {{0.5f, 0.5f}, 0, 360, false, 1.0f},                                         // whole
        {{0.5f, 0.5f}, 0, 90, false, 0.25f},                                         // a quarter: top-right
        {{0.5f, 0.5f}, 0, 180, true, 0.5f},                                          // half, counter-clockwise
        {{0.5f, 0.5f}, 0, 45, false, 0.125f}, {{0.5f, 0.0f}, -90, 90, false, 0.5f},  // half-circle fill, half way
        {{0.0f, 0.0f}, 0, 45, false, 0.5f},  // quarter fill from the corner, half way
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

// Sprites drawn without a GL context: the vertices the pass hands the renderer.
class WidgetPassSpriteTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        UIAtlas& atlas = UIAtlas::Define("Pieces");
        atlas.AddSprite("frame", 32, 32).SetBorder(10);
        image = UIAtlasImage::Build(atlas);
        MakePanel("Panel", 0);
    }
    void TearDown() override {
        UIAtlas::ClearAll();
        UITest::TearDown();
    }
    UISprite* Make(const char* atlas, const char* name, int w, int h) {
        auto* s = MakeWidget<UISprite>(name, rootObject->transform()->Find("Panel"), {0, 0}, w, h);
        s->atlas = atlas;
        s->spriteName = name;
        return s;
    }
    const std::vector<GLRenderer::Vertex2D>& Vertices() {
        Step();
        pass.BuildVertices(1280, 720, 1280, 720);
        return gl.overlayVertices();
    }

    FontAtlas font;  // no fonts loaded: these widgets draw no text
    GLRenderer gl;
    WidgetPass pass{gl, font};
    UIAtlasImage image;
};

// Stretched to 200×100, a sliced 32×32 sprite keeps its 10-pixel corners: nine pieces, the
// bottom-left one 10 units square showing the sprite's own 10 corner texels.
TEST_F(WidgetPassSpriteTest, SlicedSpritesKeepTheirCorners) {
    Make("Pieces", "frame", 200, 100)->type = UISprite::Type::Sliced;
    const auto& v = Vertices();
    ASSERT_EQ(v.size(), 9u * 6u);
    const UISpriteData& s = *UIAtlas::Find("Pieces")->GetSprite("frame");
    const auto& corner = v;  // the first piece is the bottom-left one: corners bl, br, tr
    EXPECT_FLOAT_EQ(corner[1].pos.x - corner[0].pos.x, 10.0f);
    EXPECT_FLOAT_EQ(corner[2].pos.y - corner[1].pos.y, 10.0f);
    EXPECT_EQ(corner[0].uv, glm::vec2(s.u0, s.v0));
    EXPECT_NEAR((corner[1].uv.x - corner[0].uv.x) * float(image.width), 10.0f, 1e-3f);
    EXPECT_NEAR((corner[2].uv.y - corner[1].uv.y) * float(image.height), 10.0f, 1e-3f);
    const auto& last = v[8 * 6 + 2];  // top-right corner of the top-right piece
    EXPECT_EQ(last.uv, glm::vec2(s.u1, s.v1));
}

// A sprite name the atlas lacks, or an atlas nobody declared, draws a flat magenta box of the
// widget's size, not the whole atlas texture.
TEST_F(WidgetPassSpriteTest, MissingSpritesShowAsAMagentaBox) {
    for (const char* atlas : {"Pieces", "NoSuchAtlas"}) {
        SCOPED_TRACE(atlas);
        UISprite* s = Make(atlas, "no_such_sprite", 40, 30);
        s->color = {0.2f, 0.9f, 0.2f, 0.5f};
        const auto& v = Vertices();
        ASSERT_EQ(v.size(), 6u);
        EXPECT_EQ(v[0].color, glm::vec4(1, 0, 1, 0.5f));
        EXPECT_FLOAT_EQ(v[1].pos.x - v[0].pos.x, 40.0f);
        EXPECT_FLOAT_EQ(v[2].pos.y - v[1].pos.y, 30.0f);
        s->gameObject()->SetActive(false);
    }
}

}  // namespace

namespace {

// Text in a clipping panel: a label wholly beside the window draws nothing.
class WidgetPassTextTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        std::string error;
        ASSERT_TRUE(font.Load(FontAtlas::DefaultFonts(), error)) << error;
        pass.Connect();
        panel = MakePanel("Window", 0);
        panel->clipping = UIPanel::Clipping::SoftClip;
        panel->baseClipRegion = {0, 0, 300, 100};
    }
    void TearDown() override {
        pass.Disconnect();
        UITest::TearDown();
    }
    UILabel* Text(const char* name, float x) {
        auto* l = MakeWidget<UILabel>(name, panel->transform(), {x, 0}, 120, 40);
        l->fontSize = 30;
        l->SetText("AB");
        return l;
    }
    size_t Vertices() {
        Step();
        pass.BuildVertices(1280, 720, 1280, 720);
        return gl.overlayVertices().size();
    }

    FontAtlas font;
    GLRenderer gl;
    WidgetPass pass{gl, font};
    UIPanel* panel = nullptr;
};

TEST_F(WidgetPassTextTest, LabelsBesideAClippingWindowAreNotDrawn) {
    Text("Inside", 0);
    const size_t inside = Vertices();
    ASSERT_GT(inside, 0u);
    Text("Right", 600);
    Text("Left", -600);
    EXPECT_EQ(Vertices(), inside);
}

}  // namespace
