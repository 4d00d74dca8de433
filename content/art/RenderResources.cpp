/*
 * Runs three registrars in turn, textures, meshes, then UI art; an error thrown by the last passes
 * straight through.
 */
#include "content/art/RenderResources.h"

#include "content/art/UIArt.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace content {

void RegisterRenderResources() {
    engine::Texture::RegisterResources();
    engine::Mesh::RegisterResources();
    RegisterUIArt();
}

}  // namespace content
