#pragma once

namespace engine {
class GameObject;
}

namespace game {
class InGameUIBase;
}

// Calls from the battle into the options popup's module, which is not part of the build yet.
// Each stands for one operation of UIBalance and is replaced by the direct call once it lands.
namespace game::option_link {

// Creates "Study_Prefabs/Popup Option" under the HUD (local origin, scale 1) and sends it
// "SetupInGame" with the HUD; null without the template.
engine::GameObject* CreateInGame(InGameUIBase* hud);
// Sends the popup "OpenPopup".
void OpenPopup(engine::GameObject* popup);
// UIBalance::RefreshScreenEffect and UIBalance::DataSave, once that module sets them.
inline void (*refreshScreenEffect)() = nullptr;
inline void (*dataSave)() = nullptr;
void RefreshScreenEffect();
void DataSave();

}  // namespace game::option_link
