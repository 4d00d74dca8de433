#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// A directional light shining along its object's forward (+Z), or a point light at its object's
// position reaching `range` units (muzzle flashes, explosions). The first enabled directional
// light lights the world; the point lights nearest the camera add to it, up to the frame's cap.
class Light final : public Behaviour {
public:
    enum class Type { Directional, Point };

    Light() { wantsUpdate_ = false; }
    ~Light() override;

    Type type = Type::Directional;
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights: no light at and beyond this distance

    glm::vec3 direction() const;
    static Light* main();  // the first enabled directional light, or null

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
};

}  // namespace engine
