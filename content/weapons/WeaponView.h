#pragma once

namespace engine {
class GameObject;
}

namespace content::weapons {

// The first-person weapon view on `view`: the rig the weapons and arms ride on, the view's
// state machine, the attachment points, one weapon mesh and the arms, and the weapon handler.
void BuildWeaponView(engine::GameObject& view);

}  // namespace content::weapons
