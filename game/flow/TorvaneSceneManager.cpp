/*
 * Notes the active scene's name before requesting the load, while the old scene is still active.
 */
#include "game/flow/TorvaneSceneManager.h"

#include "engine/core/Scene.h"

namespace game {

void TorvaneSceneManager::LoadSceneAsync(std::string_view sceneName) {
    PreviousScene = engine::SceneManager::GetActiveScene().name;
    engine::SceneManager::LoadSceneAsync(sceneName);
}

}  // namespace game
