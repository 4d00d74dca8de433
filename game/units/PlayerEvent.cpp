/*
 * Passes the Kick message on to the player, whose SetKickDamageToMonster deals the damage and sets
 * the cool-down.
 */
#include "game/units/PlayerEvent.h"

#include "game/units/Player.h"

namespace game {

void PlayerEvent::Kick() {
    if (player) player->SetKickDamageToMonster();
}

const engine::MessageTable* PlayerEvent::Messages() const {
    static const auto table = engine::MessageTable::Of<PlayerEvent>({{"Kick", &PlayerEvent::Kick}});
    return &table;
}

}  // namespace game
