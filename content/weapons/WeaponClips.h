#pragma once
#include <memory>

#include "content/weapons/WeaponFamilies.h"

namespace engine {
class AnimatorController;
class RuntimeAnimatorController;
}  // namespace engine

namespace content::weapons {

// The weapon view's state machine: base layer "@WeaponDummy" (Draw, MainIdle, Aim, ChangeOut,
// Kick) and layer "Attack&Reload" (Empty, Fire, Reload, ReloadLong), with the first folder's
// clips. Built once.
std::shared_ptr<const engine::AnimatorController> WeaponViewController();
// The view's state machine with one folder's clips (draw, idle, aim, holster, kick, fire,
// reload, long reload), whose events call the view's receivers at their frames.
std::shared_ptr<engine::RuntimeAnimatorController> WeaponOverride(const WeaponFolder& w);

}  // namespace content::weapons
