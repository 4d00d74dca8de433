#pragma once

namespace engine {
class GameObject;
}
namespace game {
class SelectStage;
}

namespace content {

// The stage list on `root` (a centred window of five pages of 20 stages with a close button),
// its own panel drawn at `depth`; the close button runs the list's ClosePopup.
game::SelectStage* StageList(engine::GameObject& root, int depth);

// "Study_Prefabs/StageButton" (one entry of the stage list), "Study_Prefabs/Popup
// SelectStageInStage" (the list opened from the result popup), "Study_Prefabs/_MainMenuBGM" (the
// menu music) and the sprites they use.
void RegisterMenuTemplates();

}  // namespace content
