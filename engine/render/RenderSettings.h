#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class Material;

// The scene-wide look: fog, ambient light and the sky. Written by content (a stage's lighting
// template), read by the renderer every frame. The shaders compute what FogFactor, Ambient and
// SkyColor compute here.
struct RenderSettings {
    enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
    enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

    static inline bool fog = false;
    static inline glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    static inline AmbientMode ambientMode = AmbientMode::Skybox;
    static inline glm::vec4 ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    static inline glm::vec4 ambientSkyColor{0.21f, 0.23f, 0.26f, 1.0f};
    static inline glm::vec4 ambientEquatorColor{0.11f, 0.12f, 0.13f, 1.0f};
    static inline glm::vec4 ambientGroundColor{0.05f, 0.04f, 0.03f, 1.0f};
    static inline float ambientIntensity = 1.0f;

    // The sky behind everything (cameras that clear to the sky): a vertical gradient from the
    // ground colour below the horizon through the horizon colour to the top colour.
    static inline glm::vec4 skyTopColor{0.32f, 0.5f, 0.78f, 1.0f};
    static inline glm::vec4 skyHorizonColor{0.75f, 0.82f, 0.9f, 1.0f};
    static inline glm::vec4 skyGroundColor{0.36f, 0.34f, 0.32f, 1.0f};
    static inline std::shared_ptr<Material> skybox;  // when set, its colour tints the top of the sky

    static inline float haloStrength = 0.5f;
    static inline float flareStrength = 1.0f;
    static inline float flareFadeSpeed = 3.0f;

    // 1 = no fog, 0 = all fog, at `distance` from the camera.
    static float FogFactor(float distance);
    // Ambient light on a surface with world normal `n`.
    static glm::vec3 Ambient(const glm::vec3& n);
    // Sky colour looking along the world direction `dir`.
    static glm::vec3 SkyColor(const glm::vec3& dir);

    static void Reset();  // the defaults of a new scene
};

}  // namespace engine
