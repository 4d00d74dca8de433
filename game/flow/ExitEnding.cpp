/*
 * Ends the credits by loading "MainMenu" when exitEnding is called, directly or by name through
 * the static message table.
 */
#include "game/flow/ExitEnding.h"

#include "game/common/TorvaneSceneManager.h"

namespace game {

void ExitEnding::exitEnding() { TorvaneSceneManager::LoadSceneAsync("MainMenu"); }

const engine::MessageTable* ExitEnding::Messages() const {
    static const auto table = engine::MessageTable::Of<ExitEnding>({
        {"exitEnding", &ExitEnding::exitEnding},
    });
    return &table;
}

}  // namespace game
