#pragma once

namespace content {

// "Hud": a battle played by a stand-in for the player, who turns toward the nearest monster
// and keeps firing, so the HUD shows its damage numbers, radar markers, monster bars and
// banners (docs/hud.png; with LANG=ko_KR.UTF-8, docs/hud-ko.png).
void RegisterHudScene();

}  // namespace content
