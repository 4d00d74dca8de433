#include "game/battle/DeadZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/BattleManager.h"
#include "game/units/Player.h"

namespace game {

void DeadZone::OnTriggerEnter(engine::Collider& other) { Enter(*other.gameObject()); }

void DeadZone::Enter(engine::GameObject& other) {
    if (!other.CompareTag("Player") || entered) return;
    entered = true;
    Player* player = other.GetComponentInParent<Player>();
    // A shield with points left takes the blow, but the fall still ends the run.
    if (player) player->SetDamage(player->maxHealth());
    if (BattleManager* bm = BattleManager::instance()) bm->StopPlay();
    // The body that fell: the one carrying whatever entered, else the one above the player.
    engine::Rigidbody* body = other.GetComponentInParent<engine::Rigidbody>();
    if (!body && player) body = player->GetComponentInParent<engine::Rigidbody>();
    if (body) StartRoutine(FreezeAfterFall(engine::Ref<engine::Rigidbody>(body)));
}

engine::Routine DeadZone::FreezeAfterFall(engine::Ref<engine::Rigidbody> body) {
    co_await engine::WaitForSeconds(FREEZE_DELAY);
    // The body lies where it fell.
    if (engine::Rigidbody* rb = body.Get()) rb->constraints = engine::RigidbodyConstraints::FreezeAll;
}

}  // namespace game
