#pragma once
#include <string>

namespace engine {

// Declares the sprite atlases drawn as SVG files under `folder`: each sub-folder is an atlas
// named after it, each .svg file in it a sprite named after the file (without ".svg"), sized by
// the document. Only sizes are read here; the pixels are made when the atlas is packed. A
// missing folder declares nothing. Throws ContentError naming a file that is not usable SVG.
// Returns the number of sprites declared.
int LoadUIAtlasFolder(const std::string& folder);

}  // namespace engine
