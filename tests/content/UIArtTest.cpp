/*
 * Checks the UI sprite atlases that content registration fills: how sprites are packed, which
 * names exist and what borders they carry. The fixture registers the art before each test and
 * clears the atlas registry after it, so the tests share that static registry but not its
 * contents. One test rebuilds each atlas image and inspects its pixels; the others look sprites up
 * by atlas and name.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/UIArt.h"
#include "engine/render/UIAtlasImage.h"
#include "engine/ui/UIAtlas.h"
#include "game/data/DataTableWeapon.h"
#include "tests/game/data/DataTableTestSupport.h"

namespace {

using engine::UIAtlas;
using engine::UISpriteData;

class UIArtTest : public data_test::TableTest {
protected:
    UIArtTest() : TableTest(testing_support::SourceContentDir()) {}
    void SetUp() override {
        TableTest::SetUp();
        content::RegisterUIArt();
    }
    void TearDown() override {
        UIAtlas::ClearAll();
        TableTest::TearDown();
    }
    // A missing atlas gives null instead of a dereference, so callers can report the atlas and
    // sprite name as an ordinary failure.
    static const UISpriteData* Sprite(const char* atlas, const std::string& name) {
        const UIAtlas* a = UIAtlas::Find(atlas);
        return a ? a->GetSprite(name) : nullptr;
    }
};

// Every sprite drawn under content/ui gets its own rectangle of the atlas texture, of its own
// size, with something drawn in it.
TEST_F(UIArtTest, EverySpriteIsPackedWithPixelsOfItsOwn) {
    // With no atlases registered the loop below would run zero times and the test would pass
    // having checked nothing.
    ASSERT_FALSE(UIAtlas::All().empty());
    for (const auto& [atlasName, atlas] : UIAtlas::All()) {
        const engine::UIAtlasImage img = engine::UIAtlasImage::Build(*atlas);
        struct Box {
            std::string name;
            int x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (const auto& [name, s] : atlas->sprites()) {
            SCOPED_TRACE(atlasName + "/" + name);
            ASSERT_FALSE(s.source.empty());
            // Texture coordinates are fractions of the image, so scaling by its size recovers
            // pixel edges: in a 256-wide image, 0.078125 to 0.328125 becomes 20 to 84, a width of
            // 64. Rounding absorbs float error that truncation would turn into a lost pixel.
            const Box b{name, int(std::lround(s.u0 * float(img.width))), int(std::lround(s.v0 * float(img.height))),
                        int(std::lround(s.u1 * float(img.width))), int(std::lround(s.v1 * float(img.height)))};
            EXPECT_EQ(b.x1 - b.x0, s.width);
            EXPECT_EQ(b.y1 - b.y0, s.height);
            EXPECT_GE(b.x0, 0);
            EXPECT_GE(b.y0, 0);
            EXPECT_LE(b.x1, img.width);
            EXPECT_LE(b.y1, img.height);
            int drawn = 0;
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x) drawn += img.Pixel(x, y).a > 0.02f ? 1 : 0;
            // Integer form of the 5% limit: a 64x64 sprite has 4096 pixels and needs 205 drawn, as
            // 205 * 20 = 4100.
            EXPECT_GE(drawn * 20, s.width * s.height) << "less than 5% of the sprite is drawn";
            // Compares only with earlier boxes of the same atlas, so each pair is tested once.
            // Right and bottom edges are exclusive, so boxes that merely touch pass.
            for (const Box& o : boxes)
                EXPECT_TRUE(b.x1 <= o.x0 || o.x1 <= b.x0 || b.y1 <= o.y0 || o.y1 <= b.y0) << "overlaps " << o.name;
            boxes.push_back(b);
        }
    }
}

// The sprite names the game's screens and data use, in the atlas their screens draw from.
TEST_F(UIArtTest, TheNamesTheGameUsesAreDrawn) {
    std::vector<std::pair<const char*, std::string>> wanted = {
        {"Common", "popup_dim"},       {"Common", "popup_frame"}, {"Common", "button"},
        {"Common", "loading_spinner"}, {"Common", "icon_cash"},   {"Common", "VORNSTONE"},
        {"Common", "RewardBox"},       {"Common", "icon_hp"},     {"Common", "icon_leech"},
        {"Common", "icon_movespeed"},  {"Common", "icon_fist"},   {"Common", "icon_rocket"},
        {"Common", "icon_stimpack"},   {"Common", "icon_kick"},   {"HUD", "scope_overlay"},
        {"HUD", "stick_base"},         {"HUD", "stick_knob"},
    };
    for (int i = 0; i < 10; ++i) wanted.emplace_back("Common", "bullet_decal" + std::to_string(i));
    wanted.emplace_back("HUD", "screen_stim");  // the stim pack's screen rim
    for (const char* cls : {"AR", "SMG", "SG", "SR", "Near", "Rocket"}) {
        wanted.emplace_back("HUD", std::string("crosshair_") + cls);
        wanted.emplace_back("HUD", std::string("weapon_") + cls);
    }
    // Weapon thumbnails are named after the weapon table's names.
    using W = game::DataTableWeapon::Row;
    // Names come from the table, so a weapon row added without a matching sprite in "Common" fails
    // here.
    for (const W& row : game::DataTable::GetTable<game::DataTableWeapon>()->GetRows<W>())
        wanted.emplace_back("Common", row.name());
    for (const auto& [atlas, name] : wanted) EXPECT_NE(Sprite(atlas, name), nullptr) << atlas << "/" << name;
}

TEST_F(UIArtTest, StretchingSpritesHaveTheirBorders) {
    const UISpriteData* frame = Sprite("Common", "popup_frame");
    // Stops before the borders are read through a null pointer.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->borderLeft, 20);
    EXPECT_EQ(frame->borderTop, 20);
    const UISpriteData* bar = Sprite("HUD", "bar_hp");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->borderRight, 10);
    EXPECT_EQ(Sprite("Common", "icon_cash")->borderLeft, 0);
}

}  // namespace
