#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Light::~Light() { OnDisable(); }
void Light::OnEnable() { RenderRegistry::Add(RenderRegistry::lights_, this, registryIndex_); }
void Light::OnDisable() { RenderRegistry::Remove(RenderRegistry::lights_, this, registryIndex_); }
glm::vec3 Light::direction() const { return transform()->forward(); }
Light* Light::main() { return RenderRegistry::lights().empty() ? nullptr : RenderRegistry::lights().front(); }

}  // namespace engine
