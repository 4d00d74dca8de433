/*
 * Stores the OK callback for Answer to run when the button is pressed, and registers the handler
 * under its name so a message can reach it.
 */
#include "game/popups/UIMessageBoxSimple.h"

namespace game {

void UIMessageBoxSimple::SetMessageBox(std::string_view t, std::string_view m, OnClick ok) {
    SetTexts(t, m);
    onClickOK = std::move(ok);
}

void UIMessageBoxSimple::OnClickOK() { Answer(onClickOK); }

const engine::MessageTable* UIMessageBoxSimple::Messages() const {
    static const engine::MessageTable table =
        engine::MessageTable::Of<UIMessageBoxSimple>({{"OnClickOK", &UIMessageBoxSimple::OnClickOK}});
    return &table;
}

}  // namespace game
