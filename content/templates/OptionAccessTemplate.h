#pragma once

namespace content {

// The options' crosshair, zoom and flash page "Study_Prefabs/Popup OptionAccess", and its
// preview scenes (one per language).
void RegisterOptionAccessTemplate();

}  // namespace content
