#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

// A camera-facing quad at its object's position (effect sprites, glows, flashes): `size` in world
// units scaled by the object's scale, the material's texture cell `uv` (u0, v0, u1, v1) tinted by
// `color`. Drawn after the see-through meshes, back to front with the particles.
class BillboardRenderer final : public Behaviour {
public:
    BillboardRenderer() { wantsUpdate_ = false; }
    ~BillboardRenderer() override;

    std::shared_ptr<Material> material;  // texture and blending; additive soft spot when null
    glm::vec2 size{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
};

}  // namespace engine
