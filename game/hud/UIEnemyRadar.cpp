/*
 * Hands a pooled marker to a monster reported while the battle is playing. Setup has to run first,
 * because it fills the pool and supplies the camera passed on to each marker.
 */
#include "game/hud/UIEnemyRadar.h"

#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "game/battle/BattleManager.h"

namespace game {

void UIEnemyRadar::Setup(engine::Transform* camera, int maxSpawnMonster) {
    fpsCameraTrans = camera;
    // A following stage keeps the markers it made.
    if (!itemPool.itemPrefab)
        itemPool.Init(engine::Resources::Load<engine::Prefab>(kItemPath), transform(), maxSpawnMonster);
}

void UIEnemyRadar::SetRadar(Monster* monster) {
    const BattleManager* bm = BattleManager::instance();
    if (!monster || !bm || !bm->onPlaying) return;
    if (UIEnemyRadarItem* item = itemPool.Pop()) item->Setup(monster, fpsCameraTrans);
}

}  // namespace game
