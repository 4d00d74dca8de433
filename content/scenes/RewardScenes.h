#pragma once

namespace content {

// Showcases of the reward screens, each on a plain backdrop with its popup stack:
// "LuckyBox" — the lucky-box shelf (four boxes shown; the player's store is not touched);
// "LuckyBoxOpen" — the same with the opening dialog over it; "ReduceTime" — the time-reduction popup on a five-hour timer;
// "VideoAd" — the same with its rewarded video playing (a real request: it counts when it
// finishes).
void RegisterRewardScenes();

}  // namespace content
