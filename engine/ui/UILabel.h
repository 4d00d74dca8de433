#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "engine/ui/UIWidget.h"

namespace engine {

// Text with the colour mark-up "[RRGGBB]" … "[-]" (nested colours pop back in order; any other
// bracket is shown as it stands) and line breaks ("\n"). Long lines wrap at the widget's width
// unless the label resizes freely to its text; a shrinking label draws its text smaller, as
// little as it must, until the wrapped lines fit its height as well.
class UILabel : public UIWidget {
public:
    enum class Overflow { ResizeFreely, ResizeHeight, ClampContent, ShrinkContent };

    // Room for a plain or two-colour text: a pooled label shown in play for the first time
    // (a pick-up's amount, a countdown) lays out without the heap.
    UILabel() {
        runs_.reserve(2);
        spans_.reserve(2);
    }

    int fontSize = 20;  // UI units
    UIAlignment alignment = UIAlignment::Left;
    Overflow overflowMethod = Overflow::ResizeFreely;
    int spacingY = 0;             // extra UI units between lines
    bool supportEncoding = true;  // parse the colour mark-up

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    // The text without mark-up, with wrapping breaks, and its coloured runs.
    const std::string& processedText();
    const std::vector<UITextSpan>& spans();
    glm::vec2 printedSize();  // UI units
    int lineCount();
    float printedFontSize();  // fontSize, or less where the label shrank its text

    void MakePixelPerfect() override;
    void Fill(UIDrawList& list, const UIDrawContext& ctx) override;

    struct ColourRun {
        size_t begin, end;  // byte range of the plain text
        glm::vec3 color;
        bool useLabelColor;
    };
    // Splits mark-up into plain text and runs (adjacent runs differ in colour).
    static void ParseMarkup(std::string_view text, std::string& plain, std::vector<ColourRun>& runs);

private:
    void Process();
    void Wrap(float maxWidth, float size);
    void Layout(float size);

    std::string text_;
    std::string plain_;
    std::vector<ColourRun> runs_;
    std::vector<UITextSpan> spans_;
    glm::vec2 printed_{0};
    float printedFontSize_ = 0;
    int lines_ = 0;
    // What the cached layout was made for.
    bool dirty_ = true;
    int doneFontSize_ = -1, doneWidth_ = -1, doneHeight_ = -1;
    Overflow doneOverflow_ = Overflow::ResizeFreely;
    bool doneEncoding_ = true;
};

}  // namespace engine
