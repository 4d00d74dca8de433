#include "engine/ui/UIDragScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UIDragScrollView::OnEnable() {
    if (!scrollView) scrollView = GetComponentInParent<UIScrollView>();
    if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
}

void UIDragScrollView::OnPress(bool isDown) {
    if (scrollView && enabled()) scrollView->Press(isDown);
}

void UIDragScrollView::OnDrag(glm::vec2 delta) {
    if (scrollView && enabled()) scrollView->Drag(delta);
}

const MessageTable* UIDragScrollView::Messages() const {
    static const MessageTable table = MessageTable::Of<UIDragScrollView>({
        {"OnPress", &UIDragScrollView::OnPress},
        {"OnDrag", &UIDragScrollView::OnDrag},
    });
    return &table;
}

}  // namespace engine
