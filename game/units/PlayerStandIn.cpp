/*
 * Gives the player a physical double jump without any animation: Jump spends one of the counted
 * jumps, and a landing in OnCollisionEnter restores them. The rigid body, jump flag and jump count
 * used here are this class's own members, which hide those of the same names in Player.
 */
#include "game/units/PlayerStandIn.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

PlayerStandIn::PlayerStandIn()
    : layerEnemy_(engine::LayerMask::NameToLayer("Enemy")), layerLevel_(engine::LayerMask::NameToLayer("Level")) {
    wantsUpdate_ = false;
}

void PlayerStandIn::Jump() {
    if (jumpableCount <= 0 || !rigidbody) return;
    onJump = true;
    --jumpableCount;
    rigidbody->AddForce({0.0f, kJumpImpulse, 0.0f}, engine::ForceMode::Impulse);
}

void PlayerStandIn::OnCollisionEnter(engine::Collision& collision) {
    if (!onJump || !rigidbody) return;
    // Brushing something on the way up is not a landing.
    if (rigidbody->velocity().y > 1.0f + std::numeric_limits<float>::min()) return;
    const int layer = collision.gameObject->layer;
    // Only the level or an enemy counts as ground; other contacts leave the jump open and the
    // count as it is.
    if (layer != layerLevel_ && layer != layerEnemy_) return;
    onJump = false;
    jumpableCount = kJumps;
}

}  // namespace game
