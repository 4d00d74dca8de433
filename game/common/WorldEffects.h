#pragma once
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/common/GameObjectPool.h"

namespace game {

// Particle effects played at a world position, each kind from a small ring of copies made
// when the stage loads.
class WorldEffects : public engine::Behaviour {
public:
    // The scene's one, or a new "WorldEffects" object.
    static WorldEffects* instance();

    std::map<std::string, GameObjectPool, std::less<>> effectPoolDic;

    WorldEffects() { wantsUpdate_ = false; }

    // Builds every pool afresh under this object.
    void Init();
    void PlayEffect(std::string_view key, glm::vec3 position, glm::vec3 direction);
    // Unknown keys and empty slots do nothing.
    void PlayEffect(std::string_view key, glm::vec3 position, glm::vec3 direction, engine::Transform* parent);

    void Awake() override;
    void OnDestroy() override;

private:
    void ClearPools();
    static inline WorldEffects* instance_ = nullptr;
};

}  // namespace game
