#pragma once
#include <string>

#include "game/units/Monster.h"

namespace engine {
class CapsuleCollider;
}

namespace game {

// A monster whose melee strike is a self-destructing blast and which also blows up when
// killed; a blast that reaches a living one sets it off in turn.
class ExplosiveMonster : public Monster {
public:
    float attackRadius = 3.0f;
    std::string explosionEffect = "explosionMonster";
    bool onExplosion = false;

    // The blast of a body killed by the player or reached by another blast.
    void ExplosiveDie();

    void Awake() override;
    void Respawn(glm::vec3 position, const DataTableMonster::Row& row) override;
    void setDeadState(bool isHeadshot, int stateDie) override;

protected:
    void CloseAttack() override;

private:
    engine::CapsuleCollider* blastTrigger_ = nullptr;
};

}  // namespace game
