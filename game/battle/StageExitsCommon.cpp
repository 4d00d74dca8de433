/*
 * Gives the exits their shared steps: a cast from the battle manager, null if it does not
 * implement StageExits, and the closing of the stage.
 */
#include "game/battle/StageExitsCommon.h"

#include "engine/core/GameObject.h"
#include "game/battle/BattleManager.h"
#include "game/battle/ExitLinks.h"
#include "game/battle/StageExits.h"

namespace game {

StageExits* CurrentStageExits() { return dynamic_cast<StageExits*>(BattleManager::instance()); }

void CloseStageAfterExit(BattleManager& bm, StageExits& exits) {
    bm.onPlaying = false;
    if (engine::GameObject* col = exits.DeadZoneCollider()) col->SetActive(false);
    exit_link::ResetAllMonster();
}

}  // namespace game
