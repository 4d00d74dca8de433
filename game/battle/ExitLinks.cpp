/*
 * Passes the reset on by message, and does nothing when no object is tagged.
 */
#include "game/battle/ExitLinks.h"

#include "engine/core/GameObject.h"

namespace game::exit_link {

void ResetAllMonster() {
    if (engine::GameObject* mm = engine::GameObject::FindWithTag("DontDestroy"))
        mm->SendRequiredMessage("ResetAllMonster");
}

}  // namespace game::exit_link
