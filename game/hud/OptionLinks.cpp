/*
 * Creates and opens the options popup through messages sent by name, and passes two further
 * requests to function pointers, doing nothing while those are null. The result of CreateInGame
 * can go straight to OpenPopup, which ignores null.
 */
#include "game/hud/OptionLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "game/hud/InGameUIBase.h"

namespace game::option_link {

engine::GameObject* CreateInGame(InGameUIBase* hud) {
    auto prefab = engine::Resources::Load<engine::Prefab>(InGameUIBase::kOptionPopupPath);
    // Nothing is instantiated without a HUD, whose transform becomes the parent.
    if (!prefab || !hud) return nullptr;
    engine::GameObject* popup = prefab->Instantiate(hud->transform());
    popup->transform()->localPosition = glm::vec3(0.0f);
    popup->transform()->localScale = glm::vec3(1.0f);
    popup->SendMessage("SetupInGame", static_cast<engine::Object*>(hud));
    return popup;
}

void OpenPopup(engine::GameObject* popup) {
    if (popup) popup->SendMessage("OpenPopup");
}

void RefreshScreenEffect() {
    if (refreshScreenEffect) refreshScreenEffect();
}

void DataSave() {
    if (dataSave) dataSave();
}

}  // namespace game::option_link
