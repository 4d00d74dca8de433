#include "game/flow/RenderSettingsController.h"

namespace game {

void RenderSettingsController::Awake() {
    instance_ = this;
    using RS = render_link::RenderSettings;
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
    if (instance_ == this) instance_ = nullptr;
}

void RenderSettingsController::SetupGlobalCubemap() {
    render_link::SetGlobalTexture("_CubeMap", cubeMap);
    render_link::SetGlobalTexture("_MatCap", matCap);
}

}  // namespace game
