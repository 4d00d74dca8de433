#pragma once

namespace content {

// The touch layouts "Study_Prefabs/ControlUI1" … "3" and the options popup
// "Study_Prefabs/Popup Option".
void RegisterControlTemplates();

}  // namespace content
