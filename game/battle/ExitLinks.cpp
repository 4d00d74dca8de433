#include "game/battle/ExitLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"

namespace game::exit_link {

void ShowResultPopup(ResultType type) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/InGameResultPopup");
    if (!prefab) return;
    prefab->Instantiate()->SendMessage("Setup", static_cast<int>(type));
}

void ResetAllMonster() {
    if (engine::GameObject* mm = engine::GameObject::FindWithTag("DontDestroy")) mm->SendMessage("ResetAllMonster");
}

}  // namespace game::exit_link
