/*
 * Lists a light in the render registry while it is enabled, and finds the main light by searching
 * that list.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Light::~Light() { OnDisable(); }
void Light::OnEnable() { RenderRegistry::Add(RenderRegistry::lights_, this, registryIndex_); }
void Light::OnDisable() { RenderRegistry::Remove(RenderRegistry::lights_, this, registryIndex_); }
glm::vec3 Light::direction() const { return transform()->forward(); }

Light* Light::main() {
    // Removal moves the last light into the gap, so disabling A in A, B, C makes C first.
    for (Light* l : RenderRegistry::lights())
        if (l->type == Type::Directional) return l;
    return nullptr;
}

}  // namespace engine
