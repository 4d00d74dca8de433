#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

// How a surface is drawn: a colour times the main texture, lit by the scene's light and ambient,
// plus emission. Copies are independent (renderers make their own copy on request).
class Material {
public:
    enum class Blend { Opaque, Transparent, Additive };

    Material() = default;
    explicit Material(std::string materialName, const glm::vec4& c = glm::vec4(1.0f))
        : name(std::move(materialName)), color(c) {}

    std::string name;
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> mainTexture;  // null draws as plain white
    glm::vec2 mainTextureScale{1.0f};
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec3 emission{0.0f};
    bool lit = true;  // false: colour and texture only (sky, effects)
    Blend blend = Blend::Opaque;

    void SetColor(const glm::vec4& c) { color = c; }
    const Texture& texture() const { return mainTexture ? *mainTexture : *Texture::White(); }
};

}  // namespace engine
