#pragma once

namespace content {

// "Sprites": every sprite drawn from content/ui on one labelled sheet, grouped by atlas, on a
// neutral dark background (sliced sprites stretched to show their borders).
void RegisterSpritesScene();

}  // namespace content
