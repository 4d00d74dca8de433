#pragma once

namespace content {

// The options popup "Study_Prefabs/Popup Option".
void RegisterOptionTemplate();

}  // namespace content
