/*
 * Lets the player through the portal once, then closes the stage. Stage 100 settles the run on the
 * spot with the lucky box and result popup; other stages start the scene fade instead.
 */
#include "game/battle/Portal.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/BattleManager.h"
#include "game/battle/InGameResultPopup.h"
#include "game/battle/StageExits.h"
#include "game/battle/StageExitsCommon.h"
#include "game/common/SceneFadeInOut.h"
#include "game/common/RunState.h"

namespace game {

void Portal::OnTriggerEnter(engine::Collider& other) { Enter(*other.gameObject()); }

void Portal::Enter(engine::GameObject& other) {
    if (other.name != "Player" || entered_) return;
    StageExits* exits = CurrentStageExits();
    if (!exits) return;
    // Set only once the exits are found, so a contact without them does not use the portal up.
    entered_ = true;
    exits->BlockToPlayerAction();
    if (RunState::Current().nowStageGrade == 100) {
        exits->OpenEndlessMode();
        exits->GetLuckyBox(true);
        exits->SetClearNowStage(false);
        InGameResultPopup::Show(InGameResultPopup::Type::AllStageClear);
    } else if (engine::GameObject* cover = engine::GameObject::FindWithTag("SceneFade")) {
        // The fade's end hands over to the lucky box and the next stage.
        if (auto* fade = cover->GetComponent<SceneFadeInOut>()) fade->EndScene();
    }
    // Runs for both branches, even when no fade object was found.
    CloseStageAfterExit(*BattleManager::instance(), *exits);
}

}  // namespace game
