/*
 * Forwards each touch message to the matching signal, with the object itself as first argument so
 * one handler can serve several objects. A disabled listener drops the messages.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go) return nullptr;
    auto* l = go->GetComponent<UIEventListener>();
    // Repeated calls reuse the same component, so handlers from different callers gather in one
    // place.
    if (!l) l = go->AddComponent<UIEventListener>();
    if (auto* w = go->GetComponent<UIWidget>()) w->raycastTarget = true;
    return l;
}

void UIEventListener::OnPress(bool isDown) {
    if (enabled()) onPress(gameObject(), isDown);
}

void UIEventListener::OnDrag(glm::vec2 delta) {
    if (enabled()) onDrag(gameObject(), delta);
}

void UIEventListener::OnClick() {
    if (enabled()) onClick(gameObject());
}

const MessageTable* UIEventListener::Messages() const {
    // Built on the first call and shared by all listeners.
    static const MessageTable table = MessageTable::Of<UIEventListener>({
        {"OnPress", &UIEventListener::OnPress},
        {"OnDrag", &UIEventListener::OnDrag},
        {"OnClick", &UIEventListener::OnClick},
    });
    return &table;
}

}  // namespace engine
