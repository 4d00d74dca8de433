/*
 * Decodes UTF-8 one code point at a time and estimates line width from the result. Current returns
 * the installed font, or a built-in fallback using these estimates when none is installed.
 */
#include "engine/ui/UIFont.h"

namespace engine {

namespace {
// East Asian wide characters take a full em; everything else about half of one.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

std::shared_ptr<UIFont>& Installed() {
    static std::shared_ptr<UIFont> font;
    return font;
}
}  // namespace

// The caller must keep i below s.size(), since the first byte is read unchecked.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // The leading bits give the number of bytes that follow: 0xC3 >> 5 is 6, so one. A stray
    // continuation byte such as 0x80 fits no case and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    // Bad or cut-off sequences still consume one byte, so loops over the text always advance.
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + size_t(k));
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each following byte adds six bits: 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (n & 0x3F);
    }
    i += size_t(extra) + 1;
    return c;
}

float UIFont::LineWidth(std::string_view text, float size) const {
    float w = 0;
    for (size_t i = 0; i < text.size();) w += IsWide(NextCodePoint(text, i)) ? size : size * 0.5f;
    return w;
}

float UIFont::LineHeight(float size) const { return size; }

const UIFont& UIFont::Current() {
    static const UIFont fallback;
    return Installed() ? *Installed() : fallback;
}

void UIFont::SetCurrent(std::shared_ptr<UIFont> font) { Installed() = std::move(font); }

}  // namespace engine
