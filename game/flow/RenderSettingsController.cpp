/*
 * Copies one stage's fog, ambient, skybox, halo and flare values into the static render settings
 * in Awake, then binds the two global textures. The copy is made once, so a field changed later
 * does not reach the render settings by itself.
 */
#include "game/flow/RenderSettingsController.h"

#include "engine/render/Shader.h"

namespace game {

void RenderSettingsController::Awake() {
    instance_ = this;
    using RS = engine::RenderSettings;
    RS::fog = fog;
    RS::fogColor = fogColor;
    RS::fogMode = fogMode;
    RS::fogDensity = fogDensity;
    RS::fogStartDistance = linearFogStart;
    RS::fogEndDistance = linearFogEnd;
    RS::ambientMode = ambientMode;
    RS::ambientLight = ambientLight;
    RS::ambientSkyColor = ambientSkyColor;
    RS::ambientEquatorColor = ambientEquatorColor;
    RS::ambientGroundColor = ambientGroundColor;
    RS::skybox = skyboxMaterial;
    RS::haloStrength = haloStrength;
    RS::flareStrength = flareStrength;
    RS::flareFadeSpeed = flareFadeSpeed;
    SetupGlobalCubemap();
}

void RenderSettingsController::OnDestroy() {
    // Awake lets the newest controller claim the pointer, so an older one destroyed after it must
    // leave the pointer alone.
    if (instance_ == this) instance_ = nullptr;
}

void RenderSettingsController::SetupGlobalCubemap() {
    engine::Shader::SetGlobalTexture("_CubeMap", cubeMap);
    engine::Shader::SetGlobalTexture("_MatCap", matCap);
}

}  // namespace game
