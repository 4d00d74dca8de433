#pragma once

namespace content {

// The options' edit mode of the chosen touch layout "Study_Prefabs/Popup HudEdit", and its
// preview scenes ("HudEdit", "HudEditUI1" … "3", which also drag a button as a finger would).
void RegisterHudEditTemplate();

}  // namespace content
