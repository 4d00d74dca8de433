#pragma once
#include <string>
#include <vector>

namespace content {

// What the stage table names that must exist as content: each stage's ground material,
// render-settings template and decoration templates, and the spawn points of a run. One
// fault per missing name, at the first stage that names it. Needs the content registered.
std::vector<std::string> CheckStageTemplates();

// What each row of the monster table needs to be spawned: its template, its animator
// controller with every parameter and state the monster uses, its base material and ten colour
// variants, and its three sounds. One fault per missing piece, naming the row. Needs the
// content registered.
std::vector<std::string> CheckMonsterTemplates();

// Every JSON file of the content folder outside its settings folder is an animation file:
// each is read completely (controller, override with its base, clip) and every broken one is
// a fault naming it. `files` counts the files read.
std::vector<std::string> CheckAnimationFiles(int& files);

}  // namespace content
