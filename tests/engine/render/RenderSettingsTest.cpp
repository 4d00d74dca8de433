/*
 * Checks the values the renderer computes on the CPU side: fog, ambient and sky colours, colour
 * correction, shader globals, generated meshes and textures. Render settings and shader globals
 * are static, so a test sets the fields it depends on and the fixture resets them afterwards. Most
 * checks are tables or single calls compared with figures that can be worked out by hand; the
 * texture test also writes files into the temporary data folder and loads them back.
 */
#include <filesystem>
#include <fstream>

#include <stb_image_write.h>

#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class RenderSettingsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // Without this, fog or ambient values set here would carry over into later tests.
        RenderSettings::Reset();
        Shader::ClearGlobals();
        EngineTest::TearDown();
    }
};

// The expected value is the share of the object's own colour that is left: 1 is no fog, 0 is full
// fog. Linear at 150 gives (300 - 150) / 300 = 0.5 and stays at 0 past the end distance. With
// density 0.01, both exponential modes give exp(-1) at 100, since 1 squared is 1; the case at 200
// tells them apart, with (0.01 * 200)² = 4.
TEST_F(RenderSettingsTest, FogFactorByMode) {
    using M = RenderSettings::FogMode;
    struct Case {
        bool on;
        M mode;
        float distance, expected;
    } cases[] = {
        {false, M::Linear, 500, 1.0f},
        {true, M::Linear, 0, 1.0f},
        {true, M::Linear, 150, 0.5f},
        {true, M::Linear, 300, 0.0f},
        {true, M::Linear, 900, 0.0f},
        {true, M::Exponential, 100, std::exp(-1.0f)},
        {true, M::ExponentialSquared, 100, std::exp(-1.0f)},
        {true, M::ExponentialSquared, 200, std::exp(-4.0f)},
    };
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 300;
    RenderSettings::fogDensity = 0.01f;
    for (const auto& c : cases) {
        RenderSettings::fog = c.on;
        RenderSettings::fogMode = c.mode;
        EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.expected, 1e-5f) << int(c.mode) << " at " << c.distance;
    }
}

TEST_F(RenderSettingsTest, AmbientFlatOrThreeColours) {
    RenderSettings::ambientLight = {0.3f, 0.2f, 0.1f, 1};
    RenderSettings::ambientSkyColor = {0, 0, 1, 1};
    RenderSettings::ambientEquatorColor = {0, 1, 0, 1};
    RenderSettings::ambientGroundColor = {1, 0, 0, 1};
    RenderSettings::ambientMode = RenderSettings::AmbientMode::Flat;
    // Flat mode ignores the direction: straight down gives the flat colour, not the red ground.
    EXPECT_EQ(RenderSettings::Ambient({0, -1, 0}), glm::vec3(0.3f, 0.2f, 0.1f));
    RenderSettings::ambientMode = RenderSettings::AmbientMode::Trilight;
    // Pure blue, green and red make a mixed-up or blended direction show at once: up must be only
    // sky, sideways only equator, down only ground.
    EXPECT_EQ(RenderSettings::Ambient({0, 1, 0}), glm::vec3(0, 0, 1));
    EXPECT_EQ(RenderSettings::Ambient({1, 0, 0}), glm::vec3(0, 1, 0));
    EXPECT_EQ(RenderSettings::Ambient({0, -1, 0}), glm::vec3(1, 0, 0));
    // The sky gradient: top above, horizon level, ground below.
    EXPECT_EQ(RenderSettings::SkyColor({0, 1, 0}), glm::vec3(RenderSettings::skyTopColor));
    EXPECT_EQ(RenderSettings::SkyColor({0, 0, 1}), glm::vec3(RenderSettings::skyHorizonColor));
    EXPECT_EQ(RenderSettings::SkyColor({0, -1, 0}), glm::vec3(RenderSettings::skyGroundColor));
}

TEST_F(RenderSettingsTest, ColourCorrectionAndShaderGlobals) {
    ColorCorrectionCurves cc;
    cc.saturation = 0.0f;
    cc.contrast = 1.0f;
    glm::vec3 grey = cc.Apply({1, 0, 0});
    // Without saturation, pure red becomes grey at red's luminance weight, 0.299, in all channels.
    EXPECT_NEAR(grey.r, 0.299f, 1e-5f);
    EXPECT_NEAR(grey.g, 0.299f, 1e-5f);
    cc.saturation = 1.0f;
    cc.contrast = 2.0f;
    // Contrast scales around 0.5: 0.75 becomes 0.5 + 0.25 * 2 = 1, 0.5 stays, and 0.1 would become
    // -0.3 and is clamped to 0.
    EXPECT_EQ(cc.Apply({0.75f, 0.5f, 0.1f}), glm::vec3(1.0f, 0.5f, 0.0f));

    auto tex = Texture::White();
    Shader::SetGlobalTexture("_MatCap", tex);
    // Null is accepted as a value and read back as null.
    Shader::SetGlobalTexture("_CubeMap", nullptr);
    EXPECT_EQ(Shader::GetGlobalTexture("_MatCap"), tex);
    EXPECT_EQ(Shader::GetGlobalTexture("_CubeMap"), nullptr);
}

// Extents are half sizes, so a 2x4x6 box expects (1, 2, 3). The capsule's height of 2 includes its
// round caps, which is why its y extent is 1 and not 1.5.
TEST_F(RenderSettingsTest, PrimitivesAreClosedWithOutwardUnitNormals) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        glm::vec3 extents;
    } cases[] = {
        {"box", Mesh::Box({2, 4, 6}), {1, 2, 3}},
        {"sphere", Mesh::Sphere(0.5f), {0.5f, 0.5f, 0.5f}},
        {"capsule", Mesh::Capsule(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
        {"cylinder", Mesh::Cylinder(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
        {"cone", Mesh::Cone(0.5f, 1.0f), {0.5f, 0.5f, 0.5f}},
        {"plane", Mesh::Plane({10, 4}, 3), {5, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        ASSERT_FALSE(m.indices.empty());
        EXPECT_EQ(m.indices.size() % 3, 0u);
        // Stops at the first bad index, since an index past the vertices would make the mesh
        // unusable.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(m.bounds.extents[a], c.extents[a], 1e-4f);
        for (const auto& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // Outward: away from the centre (the plane faces up).
            glm::vec3 out = c.extents.y == 0 ? glm::vec3(0, 1, 0) : v.position - m.bounds.center;
            // A dot product of zero is allowed, for normals at right angles to the direction from
            // the centre; the small negative margin covers rounding.
            EXPECT_GE(glm::dot(v.normal, out), -1e-4f);
        }
    }
}

TEST_F(RenderSettingsTest, TexturesGeneratedAndFromPng) {
    // Eight pixels in two squares make each square 4 wide, so x = 4 is the first pixel of the
    // second colour.
    auto checker = Texture::Checker(8, 2, {0, 0, 0, 1}, {1, 1, 1, 1});
    EXPECT_EQ(checker->GetPixel(0, 0), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(checker->GetPixel(4, 0), glm::vec4(1, 1, 1, 1));
    auto grad = Texture::Gradient(1, 3, {{0, 0, 0, 1}, {1, 1, 1, 1}});
    // The middle of three rows lies halfway between black and white; the tolerance leaves room for
    // 8-bit storage.
    EXPECT_NEAR(grad->GetPixel(0, 1).r, 0.5f, 0.01f);
    // Has to come before RegisterResources, which makes the name known.
    auto white = Resources::Load<Texture>("Textures/white");
    EXPECT_EQ(white, nullptr);  // not registered yet
    Texture::RegisterResources();
    EXPECT_EQ(Resources::Load<Texture>("Textures/white"), Texture::White());

    // A PNG: top row red, bottom row blue; rows are kept from the bottom up.
    const auto png = dataDir->path() / "two.png";
    // Two RGBA pixels, red first. The image is 1 pixel wide, so a row takes the 4 bytes passed as
    // stride below.
    const uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_TRUE(stbi_write_png(png.c_str(), 1, 2, 4, px, 4));
    auto t = Texture::LoadFile(png.string());
    ASSERT_EQ(t->height, 2);
    EXPECT_EQ(t->GetPixel(0, 1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t->GetPixel(0, 0), glm::vec4(0, 0, 1, 1));

    const auto broken = dataDir->path() / "broken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile opens it.
    std::ofstream(broken) << "not an image";
    EXPECT_THROW(Texture::LoadFile(broken.string()), ContentError);
}

}  // namespace
