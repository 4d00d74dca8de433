#pragma once

namespace content {

// The battle screen's combat widgets: the crosshair "UI/CrossHair", the sniper scope
// "Prefabs/ZoomScope", the skill buttons "UI/SkillKick", "UI/SkillRocket", "UI/SkillStimPack",
// and the touch bullet hole "UI/UIBulletDecal".
void RegisterCombatUITemplates();

}  // namespace content
