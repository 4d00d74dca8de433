#pragma once

namespace content {

// Makes every animation controller, override controller and clip JSON file of the content
// folder loadable by its resource path.
void RegisterAnimation();

}  // namespace content
