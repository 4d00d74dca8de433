/*
 * Sends an object back through its queue's callback when a scene loads, unless it already waits
 * there.
 */
#include "game/battle/PoolableObject.h"

#include "engine/core/Scene.h"

namespace game {

void PoolableObject::Awake() {
    sceneLoadedListener_ = engine::SceneManager::sceneLoaded().Add([this](engine::Scene&, engine::LoadSceneMode) {
        if (!idle_) ReturnToPool();
    });
}

void PoolableObject::OnDestroy() {
    // The listener captures this object, so it must not outlive it.
    if (sceneLoadedListener_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void PoolableObject::ReturnToPool() {
    if (eventReturnToPool) eventReturnToPool(this);
}

}  // namespace game
