#pragma once

namespace content {

// "UI/Popup MessageBoxSimple", "UI/Popup MessageBoxConfirm", "UI/Popup MessageBoxIMG" and
// "UI/Popup LoadingIndicator", and the sprites they use.
void RegisterPopupTemplates();

}  // namespace content
