#pragma once

namespace content::weapons {

// "Weapons": a sheet of six first-person views, one per weapon family (rifle, compact SMG, pump
// shotgun, long sniper rifle, fists, tube launcher), each at rest in its own corner of a meadow.
void RegisterWeaponsScene();

}  // namespace content::weapons
