/*
 * Hands pooled bars to monsters and decides which may show. Each bar measures its own distance in
 * Update; LateUpdate then sorts the list by it, marks the first kShown bars active and makes the
 * rest transparent. Bars out of sight or back in the pool carry a large distance and sink to the
 * end.
 */
#include "game/hud/UIMonsterStatusBar.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIWidget.h"
#include "game/battle/BattleManager.h"

namespace game {

void UIMonsterStatusBar::Setup(engine::Transform* camera, int maxSpawnMonster) {
    fpsCameraTrans = camera;
    if (itemPool.itemPrefab) return;
    itemPool.Init(engine::Resources::Load<engine::Prefab>(kItemPath), transform(), maxSpawnMonster);
    itemList.reserve(size_t(std::max(maxSpawnMonster, 0)) * 2);
}

void UIMonsterStatusBar::SetItem(Monster* monster) {
    const BattleManager* bm = BattleManager::instance();
    if (!monster || !bm || !bm->onPlaying) return;
    UIMonsterStatusBarItem* item = itemPool.Pop();
    if (!item) return;
    item->Setup(monster, fpsCameraTrans);
    // A bar popped again after a return is still listed; a second entry would use up two of the
    // shown places.
    if (std::find(itemList.begin(), itemList.end(), item) == itemList.end()) itemList.push_back(item);
}

void UIMonsterStatusBar::LateUpdate() {
    const BattleManager* bm = BattleManager::instance();
    if (!bm || !bm->onPlaying) return;
    // An insertion sort: no scratch memory, and the order changes little between frames.
    for (size_t i = 1; i < itemList.size(); ++i) {
        UIMonsterStatusBarItem* item = itemList[i];
        size_t j = i;
        for (; j > 0 && *item < *itemList[j - 1]; --j) itemList[j] = itemList[j - 1];
        itemList[j] = item;
    }
    for (size_t i = 0; i < itemList.size(); ++i) {
        UIMonsterStatusBarItem* item = itemList[i];
        if (i < kShown) {
            item->active = true;
        } else {
            // The bar's own Update sets alpha to 1 while its monster is in sight, so this has to
            // come after it.
            item->active = false;
            if (item->widget) item->widget->SetAlpha(0.0f);
        }
    }
}

}  // namespace game
