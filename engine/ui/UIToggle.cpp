/*
 * Keeps an on/off state, mirrors it in a sprite's alpha and enforces groups through a shared list
 * of enabled toggles. Clicks and code both end in SetValue, which fires onChange only on a real
 * change.
 */
#include "engine/ui/UIToggle.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
std::vector<UIToggle*>& Toggles() {
    static std::vector<UIToggle*> list;
    return list;
}
}  // namespace

void UIToggle::Awake() {
    if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
    // A value set before Awake wins over startsActive.
    if (!initialised_) {
        value_ = startsActive;
        initialised_ = true;
    }
    Show();
}

void UIToggle::OnEnable() { Toggles().push_back(this); }
void UIToggle::OnDisable() { std::erase(Toggles(), this); }

void UIToggle::Show() {
    if (activeSprite) activeSprite->color.a = value_ ? 1.0f : 0.0f;
}

void UIToggle::SetValue(bool on) {
    initialised_ = true;
    if (value_ == on) return;
    if (on && group != 0) {
        // The others go off, and fire onChange, before this one goes on. Iterating over a copy
        // lets those handlers enable or disable toggles without upsetting the loop.
        for (UIToggle* t : std::vector<UIToggle*>(Toggles()))
            if (t != this && t->group == group && t->value_) t->SetValue(false);
    }
    value_ = on;
    Show();
    // Restored afterwards, so nested changes leave the outer current intact.
    UIToggle* before = current;
    current = this;
    onChange();
    current = before;
}

void UIToggle::OnClick() {
    if (!enabled()) return;
    if (group != 0 && value_) return;
    SetValue(!value_);
}

const MessageTable* UIToggle::Messages() const {
    static const MessageTable table = MessageTable::Of<UIToggle>({{"OnClick", &UIToggle::OnClick}});
    return &table;
}

}  // namespace engine
