#pragma once
#include <memory>
#include <string_view>

namespace engine {

// Text measurement for layout. Sizes are in any unit (pixels or UI units); results come back in
// the same unit. The default estimates from the glyph count; the renderer installs real metrics
// from its font at start-up.
class UIFont {
public:
    virtual ~UIFont() = default;
    // Width of one line of plain UTF-8 text (no mark-up, no line breaks).
    virtual float LineWidth(std::string_view utf8, float size) const;
    // Distance between two baselines.
    virtual float LineHeight(float size) const;

    static const UIFont& Current();
    static void SetCurrent(std::shared_ptr<UIFont> font);  // nullptr restores the default
};

// Next code point of UTF-8 text at `i` (advanced); invalid bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace engine
