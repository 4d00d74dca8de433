#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace content {

// A slow-motion clip: the time scale over game time, ending with the event that hands time
// back. Times are in game time, which the curve itself slows: a hold at 0.25 for 0.3 s
// lasts 1.2 s.
std::shared_ptr<engine::AnimationClip> SlowMotionClip(std::string name, std::vector<engine::Keyframe> keys);

// The battle scene's slow-motion object ("Battle/SlowMotion"): SlowMotion with its clip
// player and three clips, in order: the default (stim pack, kick through a shield), the
// explosion and the player's death.
void RegisterSlowMotionTemplate();

}  // namespace content
