#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>
#include <glm/glm.hpp>

namespace engine {

// Screen-pixel rectangle; origin at the bottom-left corner of the screen, y up.
struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    UIRect Intersect(const UIRect& o) const;
};

enum class UIFillType : uint8_t { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

enum class UIAlignment : uint8_t { Left, Center, Right };

// One sprite to draw. Strings are views into the widget that produced them and stay valid until
// the widget changes them (the list is rebuilt every frame).
struct UIDrawQuad {
    std::string_view atlas;
    std::string_view sprite;
    UIRect rect;
    float rotation = 0;  // degrees, counter-clockwise around the rectangle's centre
    glm::vec4 color{1};  // alpha is the final alpha (widget × parents × panel)
    UIFillType fill = UIFillType::None;
    float fillAmount = 1;     // 0..1 of the fill shown
    bool fillInvert = false;  // fill from the other side / the other way round
    bool sliced = false;      // nine-slice with the atlas borders
    UIRect clip;              // valid when clipped
    bool clipped = false;
};

// A run of text in one colour. useLabelColor: the span has no colour mark-up and takes the
// run's colour; otherwise `color` (alpha 1) is the mark-up colour and the run's alpha applies.
struct UITextSpan {
    std::string_view text;  // UTF-8; may contain '\n' line breaks
    glm::vec3 color{1};
    bool useLabelColor = true;
};

// One label after mark-up parsing. Lines are broken at '\n' inside the spans; each line is
// aligned inside `rect` by `alignment`, the block starting at the top of `rect`.
struct UIDrawText {
    std::span<const UITextSpan> spans;
    float fontSize = 20;    // pixels
    float lineSpacing = 0;  // extra pixels between lines
    UIRect rect;
    float rotation = 0;
    UIAlignment alignment = UIAlignment::Left;
    glm::vec4 color{1};  // label colour with final alpha
    UIRect clip;
    bool clipped = false;
};

// What to draw, in draw order: panels by depth, widgets within a panel by depth.
struct UIDrawCommand {
    enum class Kind : uint8_t { Quad, Text };
    Kind kind;
    uint32_t index;  // into quads or texts
};

struct UIDrawList {
    std::vector<UIDrawQuad> quads;
    std::vector<UIDrawText> texts;
    std::vector<UIDrawCommand> commands;
    int screenWidth = 0, screenHeight = 0;

    // Keeps the capacity, so a steady frame does not allocate.
    void Clear() {
        quads.clear();
        texts.clear();
        commands.clear();
    }
    void Add(const UIDrawQuad& q) {
        commands.push_back({UIDrawCommand::Kind::Quad, uint32_t(quads.size())});
        quads.push_back(q);
    }
    void Add(const UIDrawText& t) {
        commands.push_back({UIDrawCommand::Kind::Text, uint32_t(texts.size())});
        texts.push_back(t);
    }
};

inline UIRect UIRect::Intersect(const UIRect& o) const {
    float x0 = glm::max(x, o.x), y0 = glm::max(y, o.y);
    float x1 = glm::min(x + width, o.x + o.width), y1 = glm::min(y + height, o.y + o.height);
    return {x0, y0, glm::max(0.0f, x1 - x0), glm::max(0.0f, y1 - y0)};
}

}  // namespace engine
