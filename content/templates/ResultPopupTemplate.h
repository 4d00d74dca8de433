#pragma once

namespace content {

// "Study_Prefabs/InGameResultPopup": the end-of-run screen with its statistics and buttons.
void RegisterResultPopupTemplate();

}  // namespace content
