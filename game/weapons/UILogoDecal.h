#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/common/GameObjectPool.h"

namespace engine {
class UIRoot;
}

namespace game {

// Pressing the widget it sits on "shoots" the screen: a shot sound and a bullet hole where the
// finger touched. The holes come from a ring of 20 that reuses the oldest.
class UILogoDecal : public engine::Behaviour {
public:
    static constexpr int kDecalCount = 20;
    static constexpr int kSpriteCount = 10;

    GameObjectPool decals;
    engine::UIRoot* mRoot = nullptr;
    glm::vec2 screenHalf{0.0f};

    UILogoDecal() { wantsUpdate_ = false; }

    void OnPress(bool isDown);

    void Awake() override;
    const engine::MessageTable* Messages() const override;
};

}  // namespace game
