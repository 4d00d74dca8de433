#include "game/battle/DeadZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/BattleManager.h"
#include "game/units/Player.h"

namespace game {

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    Enter(*other.gameObject());
}

void DeadZone::Enter(engine::GameObject& other) {
    if (!other.CompareTag("Player") || entered) return;
    entered = true;
    Player* player = other.GetComponentInParent<Player>();
    // A shield with points left takes the blow, but the fall still ends the run.
    if (player) player->SetDamage(player->maxHealth());
    if (BattleManager* bm = BattleManager::instance()) bm->StopPlay();
    if (player) StartRoutine(FreezeAfterFall(engine::Ref<engine::GameObject>(player->gameObject())));
}

engine::Routine DeadZone::FreezeAfterFall(engine::Ref<engine::GameObject> body) {
    co_await engine::WaitForSeconds(FREEZE_DELAY);
    // The body lies where it fell.
    if (engine::GameObject* go = body.Get())
        if (auto* rb = go->GetComponent<engine::Rigidbody>()) rb->constraints = engine::RigidbodyConstraints::FreezeAll;
}

}  // namespace game
