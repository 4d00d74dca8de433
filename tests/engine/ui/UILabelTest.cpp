#include <string>
#include <vector>

#include "engine/ui/UILabel.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

struct TextRun {
    std::string text;
    std::string colour;  // "" = the label's own colour
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> Runs(UILabel& l) {
    std::vector<TextRun> out;
    for (const UITextSpan& s : l.spans()) {
        std::string c;
        if (!s.useLabelColor) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%02X%02X%02X", int(s.color.r * 255 + 0.5f), int(s.color.g * 255 + 0.5f),
                          int(s.color.b * 255 + 0.5f));
            c = buf;
        }
        out.push_back({std::string(s.text), c});
    }
    return out;
}

class UILabelTest : public testing_support::UITest {
protected:
    UILabel* label = nullptr;
    void SetUp() override {
        UITest::SetUp();
        label = MakeWidget<UILabel>("Label", MakePanel("P", 0)->transform(), {0, 0});
        label->raycastTarget = false;
    }
};

TEST_F(UILabelTest, ColourMarkupBecomesRuns) {
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    };
    std::vector<Case> cases = {
        {"plain", {{"plain", ""}}},
        {"Damage [7DC8D0]120[-]\nSplash", {{"Damage ", ""}, {"120", "7DC8D0"}, {"\nSplash", ""}}},
        // nested colours pop back in order; a stray [-] is dropped
        {"[FF5B5B]a[00FF00]b[-]c[-]d[-]", {{"a", "FF5B5B"}, {"b", "00FF00"}, {"c", "FF5B5B"}, {"d", ""}}},
        // not colour tags: shown as written
        {"[7DC8D]x [GGGGGG] [b]", {{"[7DC8D]x [GGGGGG] [b]", ""}}},
        {"[7dc8d0]low[-]", {{"low", "7DC8D0"}}},
        {"[7DC8D0][-]", {}},
        {"[FFFFFF", {{"[FFFFFF", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        EXPECT_EQ(Runs(*label), c.runs);
    }
}

TEST_F(UILabelTest, ResizesToTextOrWrapsAtItsWidth) {
    // The default metrics: half the font size per Latin glyph, the font size per line.
    label->fontSize = 20;
    label->SetText("abcd\nab");
    EXPECT_EQ(label->width, 40);
    EXPECT_EQ(label->height, 40);
    EXPECT_EQ(label->lineCount(), 2);

    label->overflowMethod = UILabel::Overflow::ResizeHeight;
    label->width = 60;  // six glyphs a line
    label->SetText("one two three [FF0000]fourfivesix[-]");
    EXPECT_EQ(label->processedText(), "one\ntwo\nthree\nfourfi\nvesix");
    EXPECT_EQ(label->height, 100);
    // The red run keeps its colour across the inserted break.
    auto runs = Runs(*label);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1], (TextRun{"fourfi\nvesix", "FF0000"}));

    // A break forced exactly where one colour ends and the next begins still reaches the
    // renderer, which sees only the runs.
    for (const char* text : {"[FF0000]abcdef[-]ghij", "abcdef[00FF00]ghij[-]", "[FF0000]abcdef[-][00FF00]ghij"}) {
        SCOPED_TRACE(text);
        label->SetText(text);
        std::string drawn;
        for (const TextRun& r : Runs(*label)) drawn += r.text;
        EXPECT_EQ(label->processedText(), "abcdef\nghij");
        EXPECT_EQ(drawn, label->processedText());
    }
}

// A shrinking label keeps its text inside its box: the largest size at which the wrapped lines
// fit its height, never more than its own size.
TEST_F(UILabelTest, AShrinkingLabelDrawsItsTextAsSmallAsItMustToFitItsBox) {
    label->overflowMethod = UILabel::Overflow::ShrinkContent;
    label->fontSize = 20;
    label->width = 100;  // ten glyphs a line at 20
    label->height = 24;  // one line
    const struct {
        const char* text;
        float size;
        int lines;
    } cases[] = {
        {"short", 20, 1},
        {"twelve chars", 16, 1},           // 12 glyphs fit 100 at 16 (8 each)
        {"a much longer caption", 12, 2},  // two lines of up to 16 glyphs at 12 fill 24 in height
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        EXPECT_FLOAT_EQ(label->printedFontSize(), c.size);
        EXPECT_EQ(label->lineCount(), c.lines);
        EXPECT_LE(label->printedSize().y, float(label->height));
        EXPECT_LE(label->printedSize().x, float(label->width));
    }
    // A taller box lets the same text wrap at a larger size.
    label->height = 60;
    EXPECT_FLOAT_EQ(label->printedFontSize(), 20);
    EXPECT_EQ(label->lineCount(), 3);
}

TEST_F(UILabelTest, DrawListCarriesRunsInPixelsWithFinalAlpha) {
    UIRoot::SetScreenSize(1920, 1080);  // 1.5 pixels per UI unit
    label->fontSize = 20;
    label->color = {1, 1, 0, 0.5f};
    label->SetText("[FF0000]Hi[-]");
    label->GetComponentInParent<UIPanel>()->alpha = 0.5f;
    UIDrawList list;
    UIRoot::BuildDrawList(list, 1920, 1080);
    ASSERT_EQ(list.texts.size(), 1u);
    const UIDrawText& t = list.texts[0];
    EXPECT_FLOAT_EQ(t.fontSize, 30);
    EXPECT_FLOAT_EQ(t.color.a, 0.25f);
    EXPECT_FLOAT_EQ(t.rect.x + t.rect.width * 0.5f, 960);
    ASSERT_EQ(t.spans.size(), 1u);
    EXPECT_EQ(t.spans[0].text, "Hi");
}

}  // namespace
