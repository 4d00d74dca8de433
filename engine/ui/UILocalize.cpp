/*
 * Puts the text looked up for a key on the label of the same object, and keeps a listener
 * registered for as long as the behaviour is enabled. OnLocalize records what it showed, and
 * OnEnable compares that with the present state to skip a needless lookup.
 */
#include "engine/ui/UILocalize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"

namespace engine {

void UILocalize::SetValue(std::string_view text) {
    if (auto* label = GetComponent<UILabel>()) label->SetText(text);
}

void UILocalize::OnLocalize() {
    auto* label = GetComponent<UILabel>();
    if (!label) return;
    if (key.empty()) key = label->text();
    if (key.empty()) return;
    label->SetText(Localization::Get(key));
    shownGeneration_ = Localization::generation();
    shownKey_ = key;
    shownText_ = label->text();
}

void UILocalize::OnEnable() {
    // Taken off in OnDisable, which runs before the object goes: a plain pointer is safe.
    listenerId_ = Localization::onLocalize().Add([this] { OnLocalize(); });
    // The label's own text is compared too, so a text set through SetValue meanwhile is replaced
    // on enabling.
    const UILabel* label = GetComponent<UILabel>();
    if (label && shownGeneration_ == Localization::generation() && shownKey_ == key && label->text() == shownText_)
        return;
    OnLocalize();
}

void UILocalize::OnDisable() {
    if (listenerId_) Localization::onLocalize().Remove(listenerId_);
    listenerId_ = 0;
}

const MessageTable* UILocalize::Messages() const {
    static const MessageTable table = MessageTable::Of<UILocalize>({{"OnLocalize", &UILocalize::OnLocalize}});
    return &table;
}

}  // namespace engine
