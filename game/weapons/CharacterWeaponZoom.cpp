#include "game/weapons/CharacterWeapon.h"

namespace game {

// The zoom as far as the touch buttons need it: the flag the shot and the HUD read. The eased
// fields of view and the scope come with the zoom module.
void CharacterWeapon::SetZoom(bool isZoom, bool) { zoom = isZoom && currentWeapon; }

// A sniper scope is refused while the weapon is being changed.
bool CharacterWeapon::CanZoomForSR() const { return currentWeapon && !onChanging; }

}  // namespace game
