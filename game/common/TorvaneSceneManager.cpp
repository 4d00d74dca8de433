/*
 * Stores the active scene's name in PreviousScene before requesting the next scene, so each load
 * overwrites the name kept earlier.
 */
#include "game/common/TorvaneSceneManager.h"

#include "engine/core/Scene.h"

namespace game {

namespace {
std::string PreviousSceneValue;
}  // namespace
std::string& TorvaneSceneManager::PreviousScene = PreviousSceneValue;

void TorvaneSceneManager::LoadSceneAsync(std::string_view sceneName) {
    PreviousScene = engine::SceneManager::GetActiveScene().name;
    engine::SceneManager::LoadSceneAsync(sceneName);
}

}  // namespace game
