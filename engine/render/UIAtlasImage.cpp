#include "engine/render/UIAtlasImage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/ContentError.h"
#include "engine/render/SvgImage.h"
#include "engine/ui/UIAtlas.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_image.h>

namespace engine {

namespace {

constexpr int kPad = 1;  // texels around each sprite, so filtering never reaches a neighbour
constexpr int kMaxSize = 4096;
constexpr size_t kHelpers = 3;  // threads drawing beside the caller

// The art of a sprite without a file: a white rounded panel with soft edges, tinted by widgets.
void DrawPanel(uint8_t* dst, size_t rowBytes, int w, int h) {
    const float radius = std::min({8.0f, float(w) * 0.25f, float(h) * 0.25f});
    for (int y = 0; y < h; ++y) {
        uint8_t* p = dst + size_t(y) * rowBytes;
        for (int x = 0; x < w; ++x, p += 4) {
            float cx = std::clamp(float(x) + 0.5f, radius, float(w) - radius);
            float cy = std::clamp(float(y) + 0.5f, radius, float(h) - radius);
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::clamp(radius - d + 0.5f, 0.0f, 1.0f) * 255.0f);
        }
    }
}

// A PNG image scaled (nearest texel) to w×h into straight-alpha RGBA rows from the bottom up.
void DrawPng(const std::string& path, int w, int h, uint8_t* dst, size_t rowBytes) {
    stbi_set_flip_vertically_on_load_thread(1);  // bottom row first, as the atlas is laid out
    int iw = 0, ih = 0, n = 0;
    uint8_t* data = stbi_load(path.c_str(), &iw, &ih, &n, 4);
    if (!data) throw ContentError(path, std::string("not a readable PNG image: ") + stbi_failure_reason());
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = data + size_t(int64_t(y) * ih / h) * size_t(iw) * 4;
        uint8_t* out = dst + size_t(y) * rowBytes;
        for (int x = 0; x < w; ++x) std::copy_n(row + size_t(int64_t(x) * iw / w) * 4, 4, out + size_t(x) * 4);
    }
    stbi_image_free(data);
}

bool IsPng(const std::string& path) { return path.ends_with(".png"); }

// Copies a sprite's outermost texels into the padding around it, so a sprite stretched far
// beyond its size (a plain square filling the screen) keeps its edges instead of fading out.
void Extrude(uint8_t* sprite, size_t rowBytes, int w, int h) {
    for (int y = 0; y < h; ++y) {
        uint8_t* row = sprite + size_t(y) * rowBytes;
        std::copy(row, row + 4, row - 4);
        std::copy(row + size_t(w - 1) * 4, row + size_t(w) * 4, row + size_t(w) * 4);
    }
    const size_t span = size_t(w + 2) * 4;
    uint8_t* first = sprite - 4;
    std::copy(first, first + span, first - rowBytes);
    uint8_t* last = first + size_t(h - 1) * rowBytes;
    std::copy(last, last + span, last + rowBytes);
}

// Places the rectangles in the smallest power-of-two image that holds them all.
bool Pack(std::vector<stbrp_rect>& rects, int& w, int& h) {
    int widest = 1;
    for (const auto& r : rects) widest = std::max(widest, r.w);
    w = 256;
    while (w < widest && w < kMaxSize) w *= 2;
    h = 64;
    std::vector<stbrp_node> nodes(static_cast<size_t>(kMaxSize));
    for (;;) {
        stbrp_context ctx;
        stbrp_init_target(&ctx, w, h, nodes.data(), int(nodes.size()));
        if (stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) return true;
        if (h < w)
            h *= 2;
        else if (w < kMaxSize)
            w *= 2;
        else
            return false;
    }
}

}  // namespace

UIAtlasImage UIAtlasImage::Build(UIAtlas& atlas) {
    std::vector<UISpriteData*> sprites;
    std::vector<stbrp_rect> rects;
    for (const auto& [name, unused] : atlas.sprites()) {
        UISpriteData* s = atlas.GetSprite(name);
        s->width = std::clamp(s->width, 1, kMaxSize - 2 * kPad);
        s->height = std::clamp(s->height, 1, kMaxSize - 2 * kPad);
        stbrp_rect r{};
        r.id = int(sprites.size());
        r.w = s->width + 2 * kPad;
        r.h = s->height + 2 * kPad;
        rects.push_back(r);
        sprites.push_back(s);
    }
    UIAtlasImage img;
    if (!Pack(rects, img.width, img.height))
        log::Warning("sprite atlas \"{}\" does not fit in {}x{}; some sprites are left out", atlas.name(), kMaxSize,
                     kMaxSize);
    img.rgba.assign(size_t(img.width) * size_t(img.height) * 4, 0);
    const size_t rowBytes = size_t(img.width) * 4;
    // Each sprite owns its rectangle of the image, so several threads can draw them at once
    // (one librsvg document per thread at a time).
    std::atomic<size_t> next{0};
    auto draw = [&] {
        for (size_t i; (i = next.fetch_add(1)) < rects.size();) {
            const stbrp_rect& r = rects[i];
            UISpriteData& s = *sprites[size_t(r.id)];
            if (!r.was_packed) {
                s.u0 = s.v0 = s.u1 = s.v1 = 0;
                continue;
            }
            const int x = r.x + kPad, y = r.y + kPad;
            uint8_t* dst = img.rgba.data() + size_t(y) * rowBytes + size_t(x) * 4;
            bool drawn = false;
            if (!s.source.empty()) {
                try {
                    if (IsPng(s.source))
                        DrawPng(s.source, s.width, s.height, dst, rowBytes);
                    else
                        SvgImage::Load(s.source).Rasterise(s.width, s.height, dst, rowBytes);
                    drawn = true;
                } catch (const ContentError& e) {
                    log::Warning("sprite \"{}\" of atlas \"{}\": {}", s.name, atlas.name(), e.what());
                }
            }
            if (!drawn) DrawPanel(dst, rowBytes, s.width, s.height);
            Extrude(dst, rowBytes, s.width, s.height);
            s.u0 = float(x) / float(img.width);
            s.v0 = float(y) / float(img.height);
            s.u1 = float(x + s.width) / float(img.width);
            s.v1 = float(y + s.height) / float(img.height);
        }
    };
    const size_t helpers = std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u) - 1, kHelpers);
    {
        // Joined on every way out; a helper the system refuses to start leaves its share to the rest.
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        try {
            for (size_t i = 0; i < helpers && i + 1 < rects.size(); ++i) threads.emplace_back(draw);
        } catch (const std::system_error& e) {
            log::Warning("sprite atlas \"{}\" is drawn on fewer threads: {}", atlas.name(), e.what());
        }
        draw();
    }
    atlas.textureWidth = img.width;
    atlas.textureHeight = img.height;
    return img;
}

glm::vec4 UIAtlasImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace engine
