#pragma once

namespace content {

// Every monster template of the monster table (with its materials, sounds and controller),
// the thrown projectiles, and the scene "Monsters" that lines them all up.
void RegisterMonsters();

}  // namespace content
