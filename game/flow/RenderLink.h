#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

// Stand-ins for the renderer until it is part of the build. Each mirrors the renderer type or
// call it stands for, so the switch is a rename.
namespace game::render_link {

// Stands for engine::Material.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
};

// Stands for a cube map or texture asset.
struct Texture {
    std::string name;
};

// Stands for engine::MeshRenderer: only the material it draws with.
class MeshRenderer : public engine::Behaviour {
public:
    MeshRenderer() { wantsUpdate_ = false; }
    std::shared_ptr<Material> sharedMaterial;
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

// Stands for the renderer's global render settings.
struct RenderSettings {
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
    static inline std::shared_ptr<Material> skybox;
    static inline float haloStrength = 0.5f;
    static inline float flareStrength = 1.0f;
    static inline float flareFadeSpeed = 3.0f;
};

// Stands for the global shader textures ("_CubeMap", "_MatCap").
void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);

// Stands for Camera.main: the active object tagged "MainCamera"; null when there is none.
engine::Transform* MainCamera();

}  // namespace game::render_link
