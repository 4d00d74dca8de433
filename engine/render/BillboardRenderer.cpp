/*
 * Keeps a billboard in the registry's list while it is enabled; destruction also removes it, so no
 * dangling pointer stays behind.
 */
#include "engine/render/BillboardRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

BillboardRenderer::~BillboardRenderer() { OnDisable(); }
void BillboardRenderer::OnEnable() { RenderRegistry::Add(RenderRegistry::billboards_, this, registryIndex_); }
void BillboardRenderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::billboards_, this, registryIndex_); }

}  // namespace engine
