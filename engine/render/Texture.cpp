/*
 * Holds RGBA images in memory, four bytes a pixel, and fills them either from generated patterns
 * or from image files. The generators write through SetPixel, which converts float colours to
 * bytes, while file loading copies decoded bytes straight into the buffer. Registration hands
 * Resources a factory for each built-in pattern and each PNG content file, so pixels are produced
 * only when a factory is called.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/io/ContentError.h"
#include "engine/io/ContentFiles.h"
#include "engine/io/Resources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#include <stb_image.h>

namespace engine {

namespace {
// Rounds to nearest after clamping: 0.5 becomes 127.5 and is stored as 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Negative sizes become 0 and give an empty buffer; otherwise the image starts opaque white, which
// White() relies on. The buffer size reads the clamped members, so width and height must stay
// declared before pixels.
Texture::Texture(int w, int h, std::string textureName)
    : name(std::move(textureName)),
      width(std::max(w, 0)),
      height(std::max(h, 0)),
      pixels(size_t(width) * size_t(height) * 4, 255) {}

glm::vec4 Texture::GetPixel(int x, int y) const {
    // Must come before the clamps, whose upper bound would be -1 for an empty image.
    if (width == 0 || height == 0) return glm::vec4(0.0f);
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const glm::vec4& c) {
    // Writes outside the image are dropped, whereas GetPixel reads the nearest edge pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

std::shared_ptr<Texture> Texture::White() {
    // One instance is shared by all callers, so editing its pixels changes it for each of them.
    static std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(4, 4, "white");
        t->filterMode = Filter::Point;
        return t;
    }();
    return white;
}

std::shared_ptr<Texture> Texture::Solid(const glm::vec4& c) {
    auto t = std::make_shared<Texture>(4, 4, "solid");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
    return t;
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b) {
    auto t = std::make_shared<Texture>(size, size, "checker");
    // A size of 64 with 8 cells gives squares 8 pixels wide. The outer max keeps the width at 1 or
    // more when there are more cells than pixels, since it is a divisor below.
    const int cell = std::max(1, size / std::max(cells, 1));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x / cell + y / cell) & 1) ? b : a);
    return t;
}

std::shared_ptr<Texture> Texture::Noise(int size, uint32_t seed, const glm::vec4& dark, const glm::vec4& light) {
    auto t = std::make_shared<Texture>(size, size, "noise");
    // Value noise on a coarse lattice, smoothly interpolated, plus a little per-pixel grain.
    const int lattice = 8;
    std::vector<float> grid(size_t(lattice) * lattice);
    // The generator would stay at zero forever from a zero state; adding 1 gives seed 0 a state of
    // 1.
    uint32_t s = seed * 2654435761u + 1u;
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s & 0xFFFFFF) / float(0xFFFFFF);
    };
    // The lattice takes the first 64 draws and the grain one per pixel after that, so reordering
    // the draws changes the image a seed produces.
    for (float& g : grid) g = next();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float fx = float(x) / float(size) * lattice, fy = float(y) / float(size) * lattice;
            int x0 = int(fx) % lattice, y0 = int(fy) % lattice;
            // Wrapping the neighbour index blends the last cell back into the first, so the smooth
            // part of the noise tiles. At size 128, x = 24 gives fx = 1.5, halfway between columns
            // 1 and 2.
            int x1 = (x0 + 1) % lattice, y1 = (y0 + 1) % lattice;
            float tx = fx - std::floor(fx), ty = fy - std::floor(fy);
            // Smoothstep flattens the slope at lattice points to hide the grid: 0.25 becomes about
            // 0.16.
            tx = tx * tx * (3 - 2 * tx);
            ty = ty * ty * (3 - 2 * ty);
            float v0 = grid[size_t(y0 * lattice + x0)] * (1 - tx) + grid[size_t(y0 * lattice + x1)] * tx;
            float v1 = grid[size_t(y1 * lattice + x0)] * (1 - tx) + grid[size_t(y1 * lattice + x1)] * tx;
            // The weights add up to 1, so grain does not push the value out of range.
            float v = std::clamp((v0 * (1 - ty) + v1 * ty) * 0.85f + next() * 0.15f, 0.0f, 1.0f);
            t->SetPixel(x, y, dark + (light - dark) * v);
        }
    }
    return t;
}

std::shared_ptr<Texture> Texture::Gradient(int w, int h, const std::vector<glm::vec4>& stops) {
    auto t = std::make_shared<Texture>(w, h, "gradient");
    // Repeating would let filtering blend the last stop into the first at the edges.
    t->wrapMode = Wrap::Clamp;
    // Leaves the image white, and keeps size() - 1 below from wrapping around.
    if (stops.empty()) return t;
    for (int y = 0; y < h; ++y) {
        float f = h > 1 ? float(y) / float(h - 1) : 0.0f;
        // With 3 stops and 5 rows, row 1 has f = 0.25 and pos = 0.5, halfway between stops 0 and
        // 1. On the last row both indices land on the final stop.
        float pos = f * float(stops.size() - 1);
        size_t i = std::min(size_t(pos), stops.size() - 1);
        size_t j = std::min(i + 1, stops.size() - 1);
        glm::vec4 c = stops[i] + (stops[j] - stops[i]) * (pos - float(i));
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    }
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // Textures keep their bottom row first; the flag is stb's own global, so hand it back as
    // other readers of PNG files expect it.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 asks for RGBA whatever the file holds, which matches the buffer copied into
    // below.
    uint8_t* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    stbi_set_flip_vertically_on_load(0);
    if (!data) throw ContentError(path, std::string("not a readable image: ") + stbi_failure_reason());
    auto t = std::make_shared<Texture>(w, h, std::filesystem::path(path).stem().string());
    std::copy(data, data + size_t(w) * size_t(h) * 4, t->pixels.begin());
    stbi_image_free(data);
    return t;
}

void Texture::RegisterResources() {
    Resources::Register<Texture>("Textures/white", [] { return White(); });
    Resources::Register<Texture>("Textures/checker", [] {
        return Checker(64, 8, {0.85f, 0.85f, 0.85f, 1}, {0.55f, 0.55f, 0.55f, 1});
    });
    Resources::Register<Texture>("Textures/noise", [] { return Noise(128, 7, {0.6f, 0.6f, 0.6f, 1}, {1, 1, 1, 1}); });
    Resources::Register<Texture>("Textures/gradient", [] { return Gradient(4, 64, {{0, 0, 0, 1}, {1, 1, 1, 1}}); });
    ForEachContentFile("", ".png", [](const std::string& path, const std::filesystem::path& file) {
        // Captures the path by value because the factory outlives this callback's arguments.
        Resources::Register<Texture>(path, [file = file.string()] { return LoadFile(file); });
    });
}

}  // namespace engine
