#pragma once

namespace content {

// The generated textures ("Textures/white", checker, noise, gradient), every PNG under the
// content folder, and the primitive meshes ("Meshes/Box", ...).
void RegisterRenderResources();

}  // namespace content
