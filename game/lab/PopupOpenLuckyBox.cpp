/*
 * Shows the held lucky boxes on a shelf and opens the dialog for one of them. The shelf is redrawn
 * from the stored count when it is enabled and whenever a RefreshContents message arrives.
 */
#include "game/lab/PopupOpenLuckyBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "game/persistence/UserInfo.h"
#include "game/popups/PopupManager.h"

namespace game {

void PopupOpenLuckyBox::OnClickItem() {
    auto prefab = engine::Resources::Load<engine::Prefab>("UI/Popup OpenLuckyBoxSub");
    PopupManager* popups = PopupManager::instance;
    if (!prefab || !popups) return;
    popups->Push(prefab->Instantiate());
}

void PopupOpenLuckyBox::Close() {
    if (PopupManager* popups = PopupManager::instance)
        popups->Pop(gameObject());
    else
        engine::Object::Destroy(gameObject());
}

void PopupOpenLuckyBox::RefreshContents() {
    const int held = UserInfo::instance().LuckyBox();
    // With 2 boxes held, items 0 and 1 are on and the rest off; a count above the shelf's size
    // turns all of them on.
    for (int i = 0; i < int(items.size()); ++i)
        if (items[size_t(i)]) items[size_t(i)]->SetActive(i < held);
}

// PopupOpenLuckyBoxSub broadcasts "RefreshContents" by name after using up a box, so that entry
// must keep its spelling.
const engine::MessageTable* PopupOpenLuckyBox::Messages() const {
    static const engine::MessageTable table = engine::MessageTable::Of<PopupOpenLuckyBox>({
        {"OnClickItem", &PopupOpenLuckyBox::OnClickItem},
        {"Close", &PopupOpenLuckyBox::Close},
        {"RefreshContents", &PopupOpenLuckyBox::RefreshContents},
    });
    return &table;
}

}  // namespace game
