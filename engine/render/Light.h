#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// A directional light shining along its object's forward (+Z). The first enabled one lights the world.
class Light final : public Behaviour {
public:
    Light() { wantsUpdate_ = false; }
    ~Light() override;

    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    glm::vec3 direction() const;
    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
};

}  // namespace engine
