#pragma once

namespace content {

// "Scope": a real battle run ("Main") with the sniper rifle in hand, its scope opened on the
// nearest monster some way off as soon as the battle is under way, the crosshair and skill buttons on the
// HUD (`docs/zoom.png`).
void RegisterScopeScene();

}  // namespace content
