/*
 * Ends the run when the player enters: asks for the lucky box, blocks the player, shows the result
 * popup and closes the stage.
 */
#include "game/battle/PortalOut.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/BattleManager.h"
#include "game/battle/InGameResultPopup.h"
#include "game/battle/StageExits.h"
#include "game/battle/StageExitsCommon.h"

namespace game {

void PortalOut::OnTriggerEnter(engine::Collider& other) { Enter(*other.gameObject()); }

void PortalOut::Enter(engine::GameObject& other) {
    if (other.name != "Player" || onEnter) return;
    StageExits* exits = CurrentStageExits();
    if (!exits) return;
    // Set before the lucky box is requested, so a repeated contact cannot ask for it twice.
    onEnter = true;
    exits->GetLuckyBox(true);
    exits->BlockToPlayerAction();
    exits->SetClearNowStage(false);
    InGameResultPopup::Show(InGameResultPopup::Type::PortalOut);
    CloseStageAfterExit(*BattleManager::instance(), *exits);
}

}  // namespace game
