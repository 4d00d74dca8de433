#pragma once

namespace content {

// The sprite atlases drawn under content/ui (one folder per atlas, one SVG file per sprite) and
// the nine-slice borders of the sprites that stretch.
void RegisterUIArt();

}  // namespace content
