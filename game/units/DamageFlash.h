#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

namespace game {

// Gives hits a freeze-frame look: for a moment every skinned mesh of the model is drawn plain
// white and its animation stands still. Learns the model's textures when its material is set.
class DamageFlash : public engine::Behaviour {
public:
    static constexpr float FLASH_TIME = 0.05f;

    engine::Animator* animator = nullptr;
    std::vector<engine::SkinnedMeshRenderer*> mrs;
    float defaultSpeed = 1.0f;
    std::shared_ptr<engine::Texture> whiteTexture;
    std::vector<std::shared_ptr<engine::Texture>> defaultTextures;

    DamageFlash() { wantsUpdate_ = false; }

    void OnMaterialChanged();
    void OnDamage();
    void OnDead(bool isHeadshot);
    bool IsFlashing() const { return flashing_; }

    void Awake() override;
    void OnDisable() override;
    const engine::MessageTable* Messages() const override;

private:
    engine::Routine Flash();
    void Restore();

    engine::RoutineHandle flash_;
    bool flashing_ = false;
};

}  // namespace game
