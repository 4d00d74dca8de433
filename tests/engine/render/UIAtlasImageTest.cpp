#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A private copy for writing test images.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#ifndef __clang_analyzer__  // the analyzer loses stb's own size checks and reports inside it
#define STB_IMAGE_WRITE_IMPLEMENTATION
#endif
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/io/ContentError.h"
#include "engine/render/UIAtlasFolder.h"
#include "engine/render/UIAtlasImage.h"
#include "engine/ui/UIAtlas.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class UIAtlasImageTest : public ::testing::Test {
protected:
    void TearDown() override { UIAtlas::ClearAll(); }

    std::string Write(const std::string& atlas, const std::string& file, const std::string& text) {
        std::filesystem::create_directories(dir.path() / atlas);
        const auto path = dir.path() / atlas / file;
        std::ofstream(path) << text;
        return path.string();
    }

    // The texel of `s` at (x, y) from its bottom-left corner.
    static glm::vec4 At(const UIAtlasImage& img, const UISpriteData& s, int x, int y) {
        return img.Pixel(int(std::lround(s.u0 * float(img.width))) + x, int(std::lround(s.v0 * float(img.height))) + y);
    }

    testing_support::TempDir dir;
};

// The top of the drawing is the top of the sprite (v1), and colours are not darkened where the
// art is half transparent: widgets blend with straight alpha.
TEST_F(UIAtlasImageTest, SpritesKeepTheirOrientationSizeAndColours) {
    Write(
        "T", "flag.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
        R"(<rect width="20" height="5" fill="#f00"/><rect y="5" width="20" height="5" fill="#00f" fill-opacity=".5"/></svg>)");
    ASSERT_EQ(LoadUIAtlasFolder(dir.str()), 1);
    UIAtlas& atlas = *UIAtlas::Find("T");
    atlas.AddSprite("plain", 12, 12);  // declared in code: no art file
    const UIAtlasImage img = UIAtlasImage::Build(atlas);
    ASSERT_GT(img.width, 0);
    EXPECT_EQ(atlas.textureWidth, img.width);

    const UISpriteData& flag = *atlas.GetSprite("flag");
    EXPECT_EQ(flag.width, 20);
    EXPECT_EQ(flag.height, 10);
    EXPECT_FLOAT_EQ((flag.u1 - flag.u0) * float(img.width), 20.0f);
    EXPECT_FLOAT_EQ((flag.v1 - flag.v0) * float(img.height), 10.0f);
    const glm::vec4 top = At(img, flag, 10, 9), bottom = At(img, flag, 10, 0);
    EXPECT_EQ(top, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(bottom.b, 1.0f, 0.01f);
    EXPECT_NEAR(bottom.a, 0.5f, 0.01f);

    const UISpriteData& plain = *atlas.GetSprite("plain");
    EXPECT_EQ(At(img, plain, 6, 6), glm::vec4(1));  // the generated panel
}

// A PNG image is a sprite too: its own size, its top row at the top, straight alpha kept.
TEST_F(UIAtlasImageTest, PngArtIsPackedAsItIsDrawn) {
    std::filesystem::create_directories(dir.path() / "T");
    const int w = 4, h = 2;  // rows from the top: opaque red over half-transparent blue
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (uint8_t c : y == 0 ? std::vector<uint8_t>{255, 0, 0, 255} : std::vector<uint8_t>{0, 0, 255, 128})
                rgba.push_back(c);
    ASSERT_TRUE(stbi_write_png((dir.path() / "T" / "band.png").c_str(), w, h, 4, rgba.data(), w * 4));
    ASSERT_EQ(LoadUIAtlasFolder(dir.str()), 1);
    UIAtlas& atlas = *UIAtlas::Find("T");
    const UIAtlasImage img = UIAtlasImage::Build(atlas);
    const UISpriteData& band = *atlas.GetSprite("band");
    EXPECT_EQ(band.width, 4);
    EXPECT_EQ(band.height, 2);
    EXPECT_EQ(At(img, band, 1, 1), glm::vec4(1, 0, 0, 1));
    const glm::vec4 bottom = At(img, band, 1, 0);
    EXPECT_EQ(bottom.b, 1.0f);
    EXPECT_NEAR(bottom.a, 0.5f, 0.01f);
}

TEST_F(UIAtlasImageTest, ArtThatCannotBeReadNamesItsFile) {
    const struct {
        const char* file;
        const char* text;
        const char* says;
    } cases[] = {
        {"garbage.svg", "this is not a drawing", "not a readable SVG"},
        {"sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)",
         "width and a height"},
        {"garbage.png", "this is not an image", "not a readable PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::TempDir own;
        std::filesystem::create_directories(own.path() / "A");
        std::ofstream(own.path() / "A" / c.file) << c.text;
        try {
            LoadUIAtlasFolder(own.str());
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::filesystem::path(e.file()).filename(), c.file);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(LoadUIAtlasFolder((dir.path() / "nowhere").string()), 0);  // no art folder: nothing

    // Two files drawing one sprite: which one wins would depend on the folder's listing order.
    Write("A", "twice.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    const uint8_t texel[4] = {1, 2, 3, 4};
    ASSERT_TRUE(stbi_write_png((dir.path() / "A" / "twice.png").c_str(), 1, 1, 4, texel, 4));
    try {
        LoadUIAtlasFolder(dir.str());
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("already draws the sprite \"twice\""), std::string::npos) << e.what();
    }
}

// A file that went away after start-up still gets a sprite (the plain panel), not a crash.
TEST_F(UIAtlasImageTest, ArtGoneBeforePackingIsDrawnAsAPanel) {
    const std::string path =
        Write("T", "gone.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"/>)");
    LoadUIAtlasFolder(dir.str());
    std::filesystem::remove(path);
    UIAtlas& atlas = *UIAtlas::Find("T");
    const UIAtlasImage img = UIAtlasImage::Build(atlas);
    EXPECT_EQ(At(img, *atlas.GetSprite("gone"), 8, 8), glm::vec4(1));
}

}  // namespace
