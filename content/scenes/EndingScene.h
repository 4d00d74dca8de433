#pragma once

namespace content {

// The credits scene "Ending": the names roll up over a dark screen; a click, the back key or
// the end of the roll returns to the main menu.
void RegisterEndingScene();

}  // namespace content
