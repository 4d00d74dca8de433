#pragma once

namespace content::weapons {

// Every weapon folder: the first-person model, the two override controllers, the effect
// set-up and the weapon's own sounds; with the shared effect templates and common sounds.
void RegisterWeaponFolders();

}  // namespace content::weapons
