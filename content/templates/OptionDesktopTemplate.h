#pragma once

namespace content {

// The options popup's desktop page "Study_Prefabs/Popup OptionDesktop": bindings of every game
// operation for keyboard and mouse and for the gamepad, reset, mouse and stick settings, full
// screen.
void RegisterOptionDesktopTemplate();

}  // namespace content
