#pragma once

namespace content::monsters {

// The armoured humanoids: the soldier, the spear thrower, the wolfman and the two minotaurs.
void RegisterHumanoids();

}  // namespace content::monsters
