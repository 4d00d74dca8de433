#pragma once
#include <string>

namespace engine {

// Declares the sprite atlases drawn under `folder`: each sub-folder is an atlas named after it,
// each .svg or .png file in it a sprite named after the file (without its extension), sized by
// the document or the image. Only sizes are read here; the pixels are made when the atlas is
// packed. A missing folder declares nothing. Throws ContentError naming a file that is not a
// usable SVG document or PNG image, or a second file drawing a sprite of the same name.
// Returns the number of sprites declared.
int LoadUIAtlasFolder(const std::string& folder);

}  // namespace engine
