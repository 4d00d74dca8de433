#include "engine/ui/UIDragScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UIDragScrollView::OnEnable() {
    if (!scrollView) scrollView = GetComponentInParent<UIScrollView>();
    if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
}

// A hidden or destroyed item never hears its finger's release; it lets go of the view itself,
// or the view would stay held and never settle.
void UIDragScrollView::OnDisable() {
    UIScrollView* view = pressedView_.Get();
    pressedView_.Reset();
    if (view && view->enabled() && view->gameObject()->activeInHierarchy()) view->Press(false);
}

void UIDragScrollView::OnPress(bool isDown) {
    if (!scrollView || !enabled()) return;
    pressedView_ = isDown ? scrollView : nullptr;
    scrollView->Press(isDown);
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
