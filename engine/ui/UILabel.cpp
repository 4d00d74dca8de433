/*
 * Turns a label's text into coloured, wrapped lines and hands them to the draw list. Process is
 * the gate: the getters, SetText and Fill call it, and it returns at once unless the text or a
 * layout setting changed. Otherwise Layout parses the mark-up into plain_ and runs_, wraps and
 * measures, possibly several times at falling sizes, and Process then builds spans_. The runs are
 * byte ranges of plain_ and the spans are views into it, so an edit of plain_ must keep the runs
 * in step and come before the spans are built.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIRoot.h"

namespace engine {

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "[RRGGBB]" or "[RRGGBBAA]" at `i`; returns the tag length or 0.
size_t ColourTag(std::string_view s, size_t i, glm::vec3& out) {
    // The closing bracket must follow the digits directly, so "[FF800080]" fails at length 6 and
    // matches at 8. Its last two digits are checked but not used. "[FF8000]" gives (1, 0.502, 0)
    // and returns 8.
    for (size_t len : {6u, 8u}) {
        if (i + len + 1 >= s.size() || s[i + len + 1] != ']') continue;
        bool ok = true;
        for (size_t k = 1; k <= len && ok; ++k) ok = Hex(s[i + k]) >= 0;
        if (!ok) continue;
        auto byte = [&](size_t k) { return float(Hex(s[i + k]) * 16 + Hex(s[i + k + 1])) / 255.0f; };
        out = {byte(1), byte(3), byte(5)};
        return len + 2;
    }
    return 0;
}
}  // namespace

void UILabel::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
    Process();  // the size is known right away
}

// Text between tags goes to plain and its colour to runs. "a[FF0000]b[-]c" gives "abc" with runs
// 0-1 in the label's colour, 1-2 red and 2-3 in the label's colour again. Brackets that form no
// known tag stay as text.
void UILabel::ParseMarkup(std::string_view s, std::string& plain, std::vector<ColourRun>& runs) {
    plain.clear();
    runs.clear();
    // Colours nest; deeper than the array, tags still pop in pairs but keep the deepest colour.
    constexpr int kMaxNesting = 16;
    glm::vec3 stack[kMaxNesting];
    int depth = 0;
    auto current = [&](glm::vec3& c) {
        if (depth == 0) return true;
        c = stack[std::min(depth, kMaxNesting) - 1];
        return false;
    };
    auto append = [&](std::string_view part) {
        if (part.empty()) return;
        glm::vec3 c{1};
        bool useLabel = current(c);
        // Adjoining pieces of one colour extend the last run, so a tag that changes nothing does
        // not split it.
        if (!runs.empty() && runs.back().end == plain.size() && runs.back().useLabelColor == useLabel &&
            (useLabel || runs.back().color == c)) {
            runs.back().end += part.size();
        } else {
            runs.push_back({plain.size(), plain.size() + part.size(), c, useLabel});
        }
        plain.append(part);
    };
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '[') continue;
        if (s.compare(i, 3, "[-]") == 0) {
            append(s.substr(start, i - start));
            if (depth > 0) --depth;
            start = i + 3;
            // The loop's own ++i takes the third step past the tag.
            i += 2;
            continue;
        }
        glm::vec3 c;
        if (size_t len = ColourTag(s, i, c)) {
            append(s.substr(start, i - start));
            if (depth < kMaxNesting) stack[depth] = c;
            ++depth;
            start = i + len;
            i += len - 1;
        }
    }
    append(s.substr(start));
}

void UILabel::Process() {
    const bool shrinks = overflowMethod == Overflow::ShrinkContent;
    // Height is compared only when shrinking, the one mode where it affects the layout.
    if (!dirty_ && doneFontSize_ == fontSize && doneWidth_ == width && doneOverflow_ == overflowMethod &&
        doneEncoding_ == supportEncoding && (!shrinks || doneHeight_ == height))
        return;
    dirty_ = false;
    doneHeight_ = height;
    doneFontSize_ = fontSize;
    doneWidth_ = width;
    doneOverflow_ = overflowMethod;
    doneEncoding_ = supportEncoding;

    const UIFont& font = UIFont::Current();
    float size = float(fontSize);
    Layout(size);
    // Shrinking: one step at a time, wrapping again at each size, until the lines fit the box.
    if (shrinks && height > 0 && width > 0) {
        constexpr float kSmallest = 8.0f;
        // Each pass lays out from text_ again, so breaks made at a larger size do not remain. From
        // 20 it tries 19, 18 and so on down to 8, where it stops even if the text is still too
        // tall; a font of 8 or less is not shrunk.
        while (printed_.y > float(height) + 0.5f && size > kSmallest) {
            size = std::max(kSmallest, size - 1.0f);
            Layout(size);
        }
    }
    printedFontSize_ = size;
    const float h = printed_.y, widest = printed_.x;
    if (overflowMethod == Overflow::ResizeFreely) {
        width = int(std::ceil(widest));
        // Empty text still gets the height of one line.
        height = int(std::ceil(std::max(h, font.LineHeight(size))));
        // Storing the width just written keeps the label's own resizing from looking like a change
        // on the next call.
        doneWidth_ = width;
    } else if (overflowMethod == Overflow::ResizeHeight) {
        height = int(std::ceil(std::max(h, font.LineHeight(size))));
    }

    // Built only after the last Layout, because each one rewrites plain_ and would leave earlier
    // views dangling.
    spans_.clear();
    std::string_view all(plain_);
    for (const ColourRun& r : runs_) spans_.push_back({all.substr(r.begin, r.end - r.begin), r.color, r.useLabelColor});
}

void UILabel::Layout(float size) {
    if (supportEncoding) {
        ParseMarkup(text_, plain_, runs_);
    } else {
        plain_ = text_;
        runs_.clear();
        if (!plain_.empty()) runs_.push_back({0, plain_.size(), glm::vec3(1), true});
    }
    if (overflowMethod != Overflow::ResizeFreely && width > 0) Wrap(float(width), size);

    const UIFont& font = UIFont::Current();
    float widest = 0;
    lines_ = 0;
    size_t lineStart = 0;
    // The index runs one past the end so that the last line, which has no '\n', is measured too:
    // "ab\ncd" closes lines at 2 and 5.
    for (size_t i = 0; i <= plain_.size(); ++i) {
        if (i == plain_.size() || plain_[i] == '\n') {
            widest = std::max(widest, font.LineWidth(std::string_view(plain_).substr(lineStart, i - lineStart), size));
            ++lines_;
            lineStart = i + 1;
        }
    }
    if (plain_.empty()) lines_ = 0;
    // Spacing counts only between lines: 3 lines of height 24 with spacingY 2 give 76.
    float h = lines_ > 0 ? float(lines_) * font.LineHeight(size) + float(lines_ - 1) * float(spacingY) : 0;
    printed_ = {widest, h};
}

// Greedy wrapping that edits plain_ in place, adding up the widths of single code points.
void UILabel::Wrap(float maxWidth, float size) {
    const UIFont& font = UIFont::Current();
    size_t lineStart = 0, lastSpace = std::string::npos;
    float lineWidth = 0;
    for (size_t i = 0; i < plain_.size();) {
        if (plain_[i] == '\n') {
            ++i;
            lineStart = i;
            lastSpace = std::string::npos;
            lineWidth = 0;
            continue;
        }
        size_t next = i;
        NextCodePoint(plain_, next);
        float w = font.LineWidth(std::string_view(plain_).substr(i, next - i), size);
        // A space does not trigger a break, so it may hang over the edge. Requiring i > lineStart
        // leaves at least one character on each line, however narrow the box.
        if (plain_[i] != ' ' && lineWidth + w > maxWidth && i > lineStart) {
            if (lastSpace != std::string::npos && lastSpace >= lineStart) {
                // Overwriting the space keeps the length, so the runs stay correct. The part of
                // the word already passed moves to the new line and is measured again.
                plain_[lastSpace] = '\n';
                lineStart = lastSpace + 1;
                lastSpace = std::string::npos;
                lineWidth = font.LineWidth(std::string_view(plain_).substr(lineStart, i - lineStart), size);
            } else {
                // A word longer than the line breaks where it overflows.
                // The break joins the run before it, so it is drawn even where a colour ends here.
                plain_.insert(i, 1, '\n');
                // With runs 0-3 and 3-6, a break inserted at 3 makes them 0-4 and 4-7.
                for (ColourRun& r : runs_) {
                    if (r.begin >= i) ++r.begin;
                    if (r.end >= i) ++r.end;
                }
                // Both indices step over the inserted break to stay on the same character.
                ++i;
                ++next;
                lineStart = i;
                lineWidth = 0;
            }
        }
        if (plain_[i] == ' ') lastSpace = i;
        lineWidth += w;
        i = next;
    }
}

const std::string& UILabel::processedText() {
    Process();
    return plain_;
}

const std::vector<UITextSpan>& UILabel::spans() {
    Process();
    return spans_;
}

glm::vec2 UILabel::printedSize() {
    Process();
    return printed_;
}

int UILabel::lineCount() {
    Process();
    return lines_;
}

float UILabel::printedFontSize() {
    Process();
    return printedFontSize_;
}

void UILabel::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    Process();
    if (overflowMethod == Overflow::ResizeFreely) return;
    glm::vec2 s = printed_;
    // The width only grows to hold the text, while the height is set to it, with a minimum of 1.
    if (overflowMethod != Overflow::ResizeHeight) width = std::max(width, int(std::ceil(s.x)));
    height = std::max(int(std::ceil(s.y)), 1);
}

void UILabel::Fill(UIDrawList& list, const UIDrawContext& ctx) {
    float a = drawAlpha_;
    // An invisible label leaves before Process and so costs no layout here.
    if (a <= 0.001f) return;
    Process();
    if (spans_.empty()) return;
    const UIRoot& root = *ctx.root;
    // The length of the matrix's y column is the vertical scale. At scale 1 and a
    // pixelSizeAdjustment of 2, a font size of 20 is drawn at 10 pixels.
    float scale = glm::length(glm::vec3(drawMatrix_[1]));
    float toPixels = scale / root.pixelSizeAdjustment();
    UIDrawText t;
    t.spans = spans_;
    t.fontSize = printedFontSize_ * toPixels;
    t.lineSpacing = float(spacingY) * toPixels;
    t.rect = ScreenRect(root, drawMatrix_);
    t.rotation = Rotation(drawMatrix_);
    t.alignment = alignment;
    t.color = glm::vec4(glm::vec3(color), a);
    t.clip = ctx.clip;
    t.clipped = ctx.clipped;
    list.Add(t);
}

}  // namespace engine
