/*
 * Turns characters into bitmaps packed in rows, called shelves, of one square 8-bit image.
 * Measuring and layout both go through Get, which caches by character and pixel size, misses
 * included. When the image is full everything is dropped and packing starts over; version_ tells
 * users to upload the pixels again, and resets_ tells them to lay out again. Glyph references and
 * texture places from before such a restart are no longer valid.
 */
#include "engine/platform/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

struct FontAtlas::Font {
    // stbtt_fontinfo points into these bytes, so they must stay unchanged as long as the font is
    // used.
    std::vector<uint8_t> data;
    stbtt_fontinfo info;
    float ascent, descent, lineGap;  // font units
    // Holds ascent minus descent, the height that stbtt_ScaleForPixelHeight maps to the pixel
    // size.
    float unitsPerEm;
};

FontAtlas::FontAtlas() : pixels_(size_t(kSize) * size_t(kSize), 0) {}
FontAtlas::~FontAtlas() = default;

std::vector<FontAtlas::FontFile> FontAtlas::DefaultFonts() {
    return {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
            {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"}};
}

// Goes through all files before failing, so `error` names each missing one; fonts that did load
// stay usable.
bool FontAtlas::Load(const std::vector<FontFile>& files, std::string& error) {
    fonts_.clear();
    Reset();
    std::string missing;
    for (const auto& f : files) {
        std::ifstream in(f.path, std::ios::binary);
        auto font = std::make_unique<Font>();
        if (in) font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        int offset = font->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
            missing += (missing.empty() ? "" : ", ") + f.package + " (" + f.path + ")";
            continue;
        }
        int a, d, g;
        stbtt_GetFontVMetrics(&font->info, &a, &d, &g);
        font->ascent = float(a);
        font->descent = float(d);
        font->lineGap = float(g);
        font->unitsPerEm = float(a - d);
        fonts_.push_back(std::move(font));
    }
    if (!missing.empty()) {
        error = "fonts not found; install the Debian package(s): " + missing;
        return false;
    }
    return true;
}

int FontAtlas::FontFor(char32_t c) const {
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (stbtt_FindGlyphIndex(&fonts_[i]->info, int(c)) != 0) return int(i);
    return -1;
}

void FontAtlas::Reset() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), uint8_t(0));
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
    ++version_;
}

// Fills a shelf left to right, then opens one below its tallest glyph. The gap of one texel keeps
// linear filtering from picking up a neighbour: a glyph 30 wide at x = 1 puts the next at 32.
bool FontAtlas::Pack(int w, int h, int& x, int& y) {
    if (w + 2 > size_ || h + 2 > size_) return false;
    if (shelfX_ + w + 1 > size_) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const FontAtlas::Glyph& FontAtlas::Get(char32_t c, int px) {
    static const Glyph none{{0, 0}, {0, 0}, 0, {0, 0, 0, 0}, false};
    px = std::clamp(px, 4, 200);
    // px is at most 200, so it fits the low 16 bits and cannot touch the character.
    uint64_t key = (uint64_t(c) << 16) | uint64_t(px);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    int fi = FontFor(c);
    char32_t shown = c;
    if (fi < 0 && c != U'\uFFFD') fi = FontFor(shown = U'\uFFFD');
    // The miss is cached too, so the fonts are not searched again for it.
    if (fi < 0) return glyphs_.emplace(key, none).first->second;
    Font& f = *fonts_[size_t(fi)];
    float scale = stbtt_ScaleForPixelHeight(&f.info, float(px));
    int glyph = stbtt_FindGlyphIndex(&f.info, int(shown));
    int adv, lsb;
    stbtt_GetGlyphHMetrics(&f.info, glyph, &adv, &lsb);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&f.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // stb_truetype counts y downwards from the baseline; the sign is turned so a top edge at -12
    // becomes an offset of 12.
    Glyph g{{float(x0), float(-y0)}, {float(x1 - x0), float(y1 - y0)}, float(adv) * scale, {0, 0, 0, 0}, true};
    int w = x1 - x0, h = y1 - y0;
    // A space has no bitmap: it takes no room in the atlas but keeps its advance.
    if (w > 0 && h > 0) {
        int ax, ay;
        if (!Pack(w, h, ax, ay)) {
            // Full: start over (the caller lays its frame out again, see LayOutFrame()).
            Reset();
            ++resets_;
            if (!Pack(w, h, ax, ay)) return glyphs_.emplace(key, none).first->second;
        }
        stbtt_MakeGlyphBitmap(&f.info, &pixels_[size_t(ay) * size_t(size_) + size_t(ax)], w, h, size_, scale, scale,
                              glyph);
        g.uv = {float(ax) / float(size_), float(ay) / float(size_), float(ax + w) / float(size_),
                float(ay + h) / float(size_)};
        ++version_;
    }
    return glyphs_.emplace(key, g).first->second;
}

float FontAtlas::LineWidth(std::string_view text, float pixelSize) {
    int px = int(pixelSize + 0.5f);
    // Glyphs exist at whole sizes only: 15.6 uses the 16 pixel glyphs times 0.975. Layout does the
    // same sum, so measured and drawn widths agree.
    float scale = pixelSize / float(px > 0 ? px : 1);
    float w = 0;
    for (size_t i = 0; i < text.size();) w += Get(engine::NextCodePoint(text, i), px).advance * scale;
    return w;
}

float FontAtlas::LineHeight(float pixelSize) const {
    if (fonts_.empty()) return pixelSize;
    const Font& f = *fonts_[0];
    return pixelSize * (f.ascent - f.descent + f.lineGap) / f.unitsPerEm;
}

float FontAtlas::Ascent(float pixelSize) const {
    if (fonts_.empty()) return pixelSize * 0.8f;
    const Font& f = *fonts_[0];
    return pixelSize * f.ascent / f.unitsPerEm;
}

}  // namespace engine
