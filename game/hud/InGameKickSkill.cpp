/*
 * A usable press kicks and takes one count, but starts no cool-down; that comes separately through
 * StartCoolTime(float).
 */
#include "game/hud/InGameKickSkill.h"

#include "game/units/Player.h"

namespace game {

void InGameKickSkill::Setup(Player* player) { playerUnit = player; }

void InGameKickSkill::OnClick() {
    if (!IsUsable()) return;
    if (Player* player = playerUnit.Get()) player->Kick();
    DecreaseCount();
}

void InGameKickSkill::StartCoolTime(float t) {
    // The duration goes in first, since the StartCoolTime below takes none.
    OnInit(t);
    StartCoolTime();
}

const engine::MessageTable* InGameKickSkill::Messages() const {
    static const auto table = engine::MessageTable::Of<InGameKickSkill>({
        {"OnClick", &InGameKickSkill::OnClick},
    });
    return &table;
}

}  // namespace game
