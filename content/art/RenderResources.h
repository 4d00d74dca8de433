#pragma once

namespace content {

// The generated textures ("Textures/white", checker, noise, gradient), every PNG under the
// content folder, the primitive meshes ("Meshes/Box", ...) and the sprite atlases drawn under
// content/ui.
void RegisterRenderResources();

}  // namespace content
