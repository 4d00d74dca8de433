#pragma once
#include <string>
#include <vector>

namespace content {

// What the stage table names that must exist as content: each stage's ground material,
// render-settings template and decoration templates, and the spawn points of a run. One
// fault per missing name, at the first stage that names it. Needs the content registered.
std::vector<std::string> CheckStageTemplates();

// Every JSON file of the content folder outside its settings folder is an animation file:
// each is read completely (controller, override with its base, clip) and every broken one is
// a fault naming it. `files` counts the files read.
std::vector<std::string> CheckAnimationFiles(int& files);

}  // namespace content
