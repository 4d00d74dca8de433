#pragma once

namespace engine {
class GameObject;
}
namespace game {
class InGameUIBase;
}

namespace content {

// The item templates of the battle HUD ("UI/AttackPoint", "UI/EnemyRadar",
// "UI/MonsterStatusBar") and the screen effects under "Effects/UIEffect/".
void RegisterHudTemplates();

// Fills the HUD object of the battle scene: health, currencies, stage clock, ammunition,
// pick-up flashes, banners, screen effects, damage numbers, radar, monster bars, the crosshair,
// the skill buttons in the button panel and the (empty) panel of the touch layouts.
void BuildHud(engine::GameObject& hudObject, game::InGameUIBase& hud);

}  // namespace content
