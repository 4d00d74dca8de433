/*
 * Steps a centring scroll list one page at a time. The step methods clamp the index and ask the
 * scroll component to centre that child. When centring finishes, the index is read back from the
 * child really centred, so a drag and a step end in the same state, and then the outer onFinished
 * runs.
 */
#include "game/hud/UICenterOnChildPage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UICenterOnChild.h"

namespace game {

void UICenterOnChildPage::Awake() {
    currentPageIndex = 0;
    centerOnChild = GetComponent<engine::UICenterOnChild>();
    if (centerOnChild) centerOnChild->onFinished = [this] { OnCenterFinished(); };
}

int UICenterOnChildPage::pageCount() const { return transform()->childCount(); }

void UICenterOnChildPage::NextPage() {
    // With no pages the inner min gives -1 and the outer max restores 0; with three pages, index 2
    // stays 2.
    currentPageIndex = std::max(0, std::min(currentPageIndex + 1, pageCount() - 1));
    CenterOnPage();
}

void UICenterOnChildPage::PreviousPage() {
    currentPageIndex = std::max(currentPageIndex - 1, 0);
    CenterOnPage();
}

void UICenterOnChildPage::CenterOnPage() {
    if (centerOnChild && currentPageIndex < pageCount())
        centerOnChild->CenterOn(transform()->GetChild(currentPageIndex));
}

void UICenterOnChildPage::OnCenterFinished() {
    currentPageIndex = getPageIndexCenterOnChild();
    if (onFinished) onFinished();
}

int UICenterOnChildPage::getPageIndexCenterOnChild() const {
    const engine::GameObject* centred = centerOnChild ? centerOnChild->centeredObject() : nullptr;
    if (!centred) return 0;
    // Pages are matched by name, so siblings need distinct names: the first match wins.
    for (int i = 0; i < pageCount(); ++i)
        if (transform()->GetChild(i)->gameObject()->name == centred->name) return i;
    return 0;
}

}  // namespace game
