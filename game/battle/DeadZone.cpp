#include "game/battle/DeadZone.h"

#include "engine/core/GameObject.h"
#include "game/battle/BattleManager.h"
#include "game/battle/ExitLinks.h"
#include "game/units/Player.h"

namespace game {

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    if (engine::GameObject* go = exit_link::ObjectOf(other)) Enter(*go);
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
    if (engine::GameObject* go = body.Get()) exit_link::FreezeBody(*go);
}

}  // namespace game
