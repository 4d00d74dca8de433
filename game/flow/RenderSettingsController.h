/*
 * Holds a stage's fog and lighting values as plain fields with defaults, plus a static pointer to
 * the controller that woke last. The fields must be filled before Awake, which reads them.
 */
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace game {

// A stage's fog and lighting: pushed into the global render settings when created.
class RenderSettingsController : public engine::Behaviour {
public:
    // Null until a controller has woken, and again once the current one is destroyed.
    static RenderSettingsController* instance() { return instance_; }

    bool fog = true;
    // Channels are 8-bit values divided by 255, so 192 becomes about 0.753.
    glm::vec4 fogColor{192.0f / 255.0f, 211.0f / 255.0f, 228.0f / 255.0f, 1.0f};
    engine::RenderSettings::FogMode fogMode = engine::RenderSettings::FogMode::Linear;
    float fogDensity = 0.01f;
    float linearFogStart = 0.0f;
    float linearFogEnd = 300.0f;
    engine::RenderSettings::AmbientMode ambientMode = engine::RenderSettings::AmbientMode::Flat;
    glm::vec4 ambientLight{195.0f / 255.0f, 187.0f / 255.0f, 168.0f / 255.0f, 1.0f};
    // These three default to zero, alpha included, and are copied whatever ambientMode is.
    glm::vec4 ambientSkyColor{0.0f};
    glm::vec4 ambientEquatorColor{0.0f};
    glm::vec4 ambientGroundColor{0.0f};
    std::shared_ptr<engine::Material> skyboxMaterial;
    float haloStrength = 0.5f;
    float flareStrength = 1.0f;
    float flareFadeSpeed = 3.0f;
    std::shared_ptr<engine::Texture> cubeMap;
    std::shared_ptr<engine::Texture> matCap;

    RenderSettingsController() { wantsUpdate_ = false; }

    void Awake() override;
    void OnDestroy() override;
    void SetupGlobalCubemap();

private:
    static inline RenderSettingsController* instance_ = nullptr;
};

}  // namespace game
