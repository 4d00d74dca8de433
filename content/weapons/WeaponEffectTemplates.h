#pragma once

namespace content::weapons {

// Paths of the weapon effect templates.
inline constexpr const char* kMuzzleFlash = "Effects/Weapon/MuzzleFlash";
inline constexpr const char* kMuzzleFlashHeavy = "Effects/Weapon/MuzzleFlashHeavy";
inline constexpr const char* kMuzzleLight = "Effects/Weapon/MuzzleLight";
inline constexpr const char* kTracer = "Effects/Weapon/Tracer";
inline constexpr const char* kShell = "Effects/Weapon/Shell";
inline constexpr const char* kShellShotgun = "Effects/Weapon/ShellShotgun";

// Muzzle flashes, the muzzle light (a point light that flares and dies in 60 ms), tracers and shells.
void RegisterWeaponEffectTemplates();

}  // namespace content::weapons
