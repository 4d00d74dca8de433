#include "engine/ui/UIEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go) return nullptr;
    auto* l = go->GetComponent<UIEventListener>();
    if (!l) l = go->AddComponent<UIEventListener>();
    if (auto* w = go->GetComponent<UIWidget>()) w->raycastTarget = true;
    return l;
}

namespace {
// A callback may replace or clear itself while it runs; it runs from a copy so that its own
// captures outlive the call. (A copy of a lambda holding a few pointers does not allocate.)
template <class F, class... A>
void Run(const F& callback, A... args) {
    F running = callback;
    running(args...);
}
}  // namespace

void UIEventListener::OnPress(bool isDown) {
    if (onPress && enabled()) Run(onPress, gameObject(), isDown);
}

void UIEventListener::OnDrag(glm::vec2 delta) {
    if (onDrag && enabled()) Run(onDrag, gameObject(), delta);
}

void UIEventListener::OnClick() {
    if (onClick && enabled()) Run(onClick, gameObject());
}

const MessageTable* UIEventListener::Messages() const {
    static const MessageTable table = MessageTable::Of<UIEventListener>({
        {"OnPress", &UIEventListener::OnPress},
        {"OnDrag", &UIEventListener::OnDrag},
        {"OnClick", &UIEventListener::OnClick},
    });
    return &table;
}

}  // namespace engine
