#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UIFont.h"

namespace engine {

// Glyphs rasterised with stb_truetype from the system's fonts into one 8-bit atlas, on demand.
// Latin and Cyrillic come from DejaVu Sans, Hangul, Kana and CJK from WenQuanYi Micro Hei; each
// character uses the first font that has it.
class FontAtlas {
public:
    struct Glyph {
        glm::vec2 offset;  // of the bitmap's top-left from the pen, pixels, y up
        glm::vec2 size;    // bitmap size, pixels
        float advance;
        glm::vec4 uv;  // u0, v0 (top), u1, v1 (bottom)
        bool valid;
    };
    struct FontFile {
        std::string path;
        std::string package;  // Debian package that ships it
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The fonts we look for, in fallback order.
    static std::vector<FontFile> DefaultFonts();
    // Loads the fonts; returns false and names the missing packages in `error` when none of a
    // required font is found (text would show as boxes).
    bool Load(const std::vector<FontFile>& fonts, std::string& error);
    int fontCount() const { return int(fonts_.size()); }
    // Which loaded font has the character (-1: none).
    int FontFor(char32_t c) const;

    // Glyph of a character at a pixel size (rasterised on first use).
    const Glyph& Get(char32_t c, int pixelSize);
    float LineWidth(std::string_view utf8, float pixelSize);
    float LineHeight(float pixelSize) const;
    float Ascent(float pixelSize) const;

    // Calls f(glyph, penX, baselineY, scale) for each visible glyph of one line (glyph sizes times
    // scale give pixels at `pixelSize`).
    template <class F>
    void Layout(std::string_view utf8, glm::vec2 baseline, float pixelSize, F&& f);

    int width() const { return size_; }
    int height() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // rows from the top
    uint32_t version() const { return version_; }
    // How often the atlas filled up and started over (glyphs placed before that are gone).
    uint32_t resets() const { return resets_; }
    // Runs `build` (a frame's text layout), and once more when the atlas started over during
    // it: the places of the glyphs laid out before that are gone.
    template <class F>
    void LayOutFrame(F&& build);

private:
    struct Font;
    bool Pack(int w, int h, int& x, int& y);
    void Reset();

    std::vector<std::unique_ptr<Font>> fonts_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<uint8_t> pixels_;
    static constexpr int kSize = 1024;
    int size_ = kSize;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    uint32_t version_ = 1;
    uint32_t resets_ = 0;
};

template <class F>
void FontAtlas::Layout(std::string_view text, glm::vec2 baseline, float pixelSize, F&& f) {
    int px = int(pixelSize + 0.5f);
    float scale = pixelSize / float(px > 0 ? px : 1);
    float pen = baseline.x;
    for (size_t i = 0; i < text.size();) {
        char32_t c = engine::NextCodePoint(text, i);
        const Glyph& g = Get(c, px);
        if (g.valid && g.size.x > 0) f(g, pen, baseline.y, scale);
        pen += g.advance * scale;
    }
}

template <class F>
void FontAtlas::LayOutFrame(F&& build) {
    const uint32_t before = resets_;
    build();
    if (resets_ != before) build();
}

}  // namespace engine
