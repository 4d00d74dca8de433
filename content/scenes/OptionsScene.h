#pragma once

namespace content {

// "Options": the battle at the current stage with the options popup opened over it once play
// has begun (for pictures of the popup in its real surroundings).
void RegisterOptionsScene();

}  // namespace content
