/*
 * Evaluates fog, ambient light and sky colour on the CPU from one set of static scene settings.
 * Each query reads the current values and caches nothing, so a changed setting counts from the
 * next call. Direction vectors need not be unit length, and a zero vector is treated as
 * horizontal.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

float RenderSettings::FogFactor(float distance) {
    if (!fog) return 1.0f;
    float f = 1.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            float range = fogEndDistance - fogStartDistance;
            // With fog from 0 to 300, a distance of 75 gives 225 / 300 = 0.75. An empty or
            // reversed range becomes a hard step at the end distance instead of a division by
            // zero.
            f = range > 0.0f ? (fogEndDistance - distance) / range : (distance < fogEndDistance ? 1.0f : 0.0f);
            break;
        }
        case FogMode::Exponential: f = std::exp(-fogDensity * distance); break;
        case FogMode::ExponentialSquared: {
            float d = fogDensity * distance;
            f = std::exp(-d * d);
            break;
        }
    }
    // Linear fog exceeds 1 before its start distance and goes negative past its end.
    return std::clamp(f, 0.0f, 1.0f);
}

glm::vec3 RenderSettings::Ambient(const glm::vec3& n) {
    glm::vec3 c;
    if (ambientMode == AmbientMode::Flat) {
        c = glm::vec3(ambientLight);
    } else {
        // Trilight (and the sky mode, approximated by the same three colours): sky above,
        // equator at the horizon, ground below.
        float up = glm::length(n) > 0 ? glm::normalize(n).y : 0.0f;
        glm::vec3 sky(ambientSkyColor), eq(ambientEquatorColor), gr(ambientGroundColor);
        c = up >= 0 ? glm::mix(eq, sky, up) : glm::mix(eq, gr, -up);
    }
    return c * ambientIntensity;
}

glm::vec3 RenderSettings::SkyColor(const glm::vec3& dir) {
    float y = glm::length(dir) > 0 ? glm::normalize(dir).y : 0.0f;
    glm::vec3 top(skyTopColor);
    if (skybox) top *= glm::vec3(skybox->color);
    // The exponent below 1 hurries the blend near the horizon: y = 0.1 already takes about 25% of
    // the top colour.
    if (y >= 0) return glm::mix(glm::vec3(skyHorizonColor), top, std::pow(y, 0.6f));
    // The ground colour is reached in full at y = -0.25.
    return glm::mix(glm::vec3(skyHorizonColor), glm::vec3(skyGroundColor), std::min(1.0f, -y * 4.0f));
}

// These values repeat the header's initialisers, so change both together.
void RenderSettings::Reset() {
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientMode = AmbientMode::Skybox;
    ambientLight = {0.21f, 0.23f, 0.26f, 1.0f};
    ambientSkyColor = {0.21f, 0.23f, 0.26f, 1.0f};
    ambientEquatorColor = {0.11f, 0.12f, 0.13f, 1.0f};
    ambientGroundColor = {0.05f, 0.04f, 0.03f, 1.0f};
    ambientIntensity = 1.0f;
    skyTopColor = {0.32f, 0.5f, 0.78f, 1.0f};
    skyHorizonColor = {0.75f, 0.82f, 0.9f, 1.0f};
    skyGroundColor = {0.36f, 0.34f, 0.32f, 1.0f};
    skybox.reset();
    haloStrength = 0.5f;
    flareStrength = 1.0f;
    flareFadeSpeed = 3.0f;
}

}  // namespace engine
