#pragma once
#include "engine/core/Object.h"
#include "game/hud/InGameUISkillDefault.h"

namespace game {

class Player;

// The kick button: kicks at once; the player starts its cool-down at the kick's hit frame, with
// the profile's kick cool time after a hit and one second after a miss.
class InGameKickSkill : public InGameUISkillDefault {
public:
    engine::Ref<Player> playerUnit;

    void Setup(Player* player);
    void OnClick() override;
    using InGameUISkillDefault::StartCoolTime;
    void StartCoolTime(float coolTime);

    void Awake() override { OnInit(0.0f); }
    const engine::MessageTable* Messages() const override;
};

}  // namespace game
