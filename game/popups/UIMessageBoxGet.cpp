/*
 * Fills a reward box in two steps: the base class sets the texts and the OK callback, then the
 * reward type picks a sprite and an amount format.
 */
#include "game/popups/UIMessageBoxGet.h"

#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace game {

bool UIMessageBoxGet::ValueText(eGetType type, int count, std::string& out) {
    switch (type) {
        case eGetType::Gold:
        case eGetType::VornStone: out = std::to_string(count); return true;
        case eGetType::LuckyBox:
            // Integer division drops the remainder before formatting: 1999999 is passed on as 1999
            // with the K format, and 1000000000 as 1000 with the M format.
            if (count >= 1000000000)
                out = engine::TextFormat::Number(count / 1000000, "0M");
            else if (count >= 1000000)
                out = engine::TextFormat::Number(count / 1000, "0K");
            else
                out = engine::TextFormat::Number(count, "n0");
            return true;
    }
    // Here out is left untouched, so callers must check the result first.
    return false;
}

void UIMessageBoxGet::SetMessageBox(std::string_view t, std::string_view m, eGetType type, int count, OnClick ok) {
    UIMessageBoxSimple::SetMessageBox(t, m, std::move(ok));
    const char* sprite = type == eGetType::Gold        ? "icon_cash"
                         : type == eGetType::VornStone ? "VORNSTONE"
                         : type == eGetType::LuckyBox  ? "RewardBox"
                                                       : nullptr;
    std::string text;
    // A type without a display keeps its texts and callback; picture and amount stay as they were.
    if (!sprite || !ValueText(type, count, text)) return;
    if (image) image->spriteName = sprite;
    if (value) value->SetText(text);
}

const engine::MessageTable* UIMessageBoxGet::Messages() const {
    static const engine::MessageTable table =
        engine::MessageTable::Of<UIMessageBoxGet>({{"Close", &UIMessageBoxGet::Close}}, UIMessageBoxSimple::Messages());
    return &table;
}

}  // namespace game
