#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/common/GameObjectPool.h"

namespace engine {
class Transform;
}

namespace game {

// Floating damage numbers from a ring of ten: a burst reuses the oldest number.
class UIAttackPoint : public engine::Behaviour {
public:
    static constexpr int kPoolSize = 10;
    static constexpr const char* kItemPath = "UI/AttackPoint";

    GameObjectPool attackPointPool;

    UIAttackPoint() { wantsUpdate_ = false; }

    void Awake() override;
    // Red for head hits (the caller's choice); `toShield` shows the shield decoration.
    void SetAttack(engine::Transform* parent, glm::vec3 worldPosition, int damage, glm::vec4 color, bool toShield);
};

}  // namespace game
