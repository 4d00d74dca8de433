#pragma once

namespace content {

// Makes every animation controller, override controller and clip JSON file, and every WAV
// sound, of the content folder loadable by its resource path.
void RegisterAnimation();

}  // namespace content
