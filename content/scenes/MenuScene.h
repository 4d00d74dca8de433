#pragma once

namespace content {

// The hub scene "MainMenu": the intro logo, the currencies, the equipped weapon beside the
// player's figure, the menu's buttons and the stage list; with it the credits scene "Ending".
void RegisterMenuScene();

}  // namespace content
