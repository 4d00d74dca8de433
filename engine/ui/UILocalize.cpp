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
    if (!key.empty()) label->SetText(Localization::Get(key));
}

void UILocalize::OnEnable() {
    Ref<UILocalize> self(this);
    listenerId_ = Localization::onLocalize().Add([self] {
        if (self) self->OnLocalize();
    });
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
