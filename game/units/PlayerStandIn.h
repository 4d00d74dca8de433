#pragma once
#include "game/units/Player.h"

namespace engine {
class Rigidbody;
}

namespace game {

// The player's body until the player module lands: every reported hit simply costs points, and
// the physical jump throws the rigid body up and lands on the level or a monster.
class PlayerStandIn : public Player {
public:
    static constexpr int kJumps = 2;  // a double jump
    static constexpr float kJumpImpulse = 400.0f;

    engine::Rigidbody* rigidbody = nullptr;  // set in the template
    bool onJump = false;
    int jumpableCount = kJumps;

    PlayerStandIn();

    void SetRemoteDamage(std::string_view, int damage, eDamageArea) override { SetDamage(damage); }
    void SetRemoteRangeDamage(std::string_view, int damage, eDamageArea) override { SetDamage(damage); }
    void SetRangeDamage(std::string_view, int damage, eDamageArea, float) override { SetDamage(damage); }

    void Jump() override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    int layerEnemy_;
    int layerLevel_;
};

}  // namespace game
