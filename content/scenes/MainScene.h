#pragma once

namespace content {

// The battle scene "Main": arena, exits, start splash, fade cover, HUD clock and bootstrap.
void RegisterMainScene();

}  // namespace content
