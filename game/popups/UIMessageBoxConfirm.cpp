/*
 * Keeps one callback per button and passes it to the shared Answer, so whichever button is pressed
 * first settles the question and the other then does nothing. Button captions are changed through
 * their localisation keys, not by setting text.
 */
#include "game/popups/UIMessageBoxConfirm.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"

namespace game {

namespace {
// Adds the localising component if the label has none; the message is needed because changing the
// key alone does not notify the label.
void Relocalize(engine::UILabel* label, std::string_view key) {
    if (!label) return;
    auto* loc = label->GetComponent<engine::UILocalize>();
    if (!loc) loc = label->gameObject()->AddComponent<engine::UILocalize>();
    loc->key.assign(key);
    label->gameObject()->SendMessage("OnLocalize");
}
}  // namespace

// Does not re-arm an answered box; a new question needs a new box.
void UIMessageBoxConfirm::SetMessageBox(std::string_view t, std::string_view m, OnClick ok, OnClick cancel) {
    SetTexts(t, m);
    onClickOK = std::move(ok);
    onClickCancel = std::move(cancel);
}

void UIMessageBoxConfirm::SetLocalizeOKName(std::string_view key) { Relocalize(buttonOKName, key); }
void UIMessageBoxConfirm::SetLocalizeCancelName(std::string_view key) { Relocalize(buttonCancelName, key); }

void UIMessageBoxConfirm::OnClickOK() { Answer(onClickOK); }
void UIMessageBoxConfirm::OnClickCancel() { Answer(onClickCancel); }

const engine::MessageTable* UIMessageBoxConfirm::Messages() const {
    static const engine::MessageTable table = engine::MessageTable::Of<UIMessageBoxConfirm>({
        {"OnClickOK", &UIMessageBoxConfirm::OnClickOK},
        {"OnClickCancel", &UIMessageBoxConfirm::OnClickCancel},
    });
    return &table;
}

}  // namespace game
