/*
 * Finds the animator on its own object in Awake and sets its ReqDie trigger on OnDie; without an
 * animator nothing happens.
 */
#include "game/units/PlayerDie.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void PlayerDie::Awake() { animator = GetComponent<engine::Animator>(); }

void PlayerDie::OnDie() {
    if (animator) animator->SetTrigger("ReqDie");
}

const engine::MessageTable* PlayerDie::Messages() const {
    static const auto table = engine::MessageTable::Of<PlayerDie>({{"OnDie", &PlayerDie::OnDie}});
    return &table;
}

}  // namespace game
