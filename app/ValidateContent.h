#pragma once

namespace torvane::app {

// Loads every content table, the texts, the settings files and the animation files, and checks
// them with the templates the stages name and the monster table's templates, controllers,
// materials and sounds; prints one line per table and a verdict.
// Returns the exit code: 0 when the content is sound, 1 otherwise.
int ValidateContent();

}  // namespace torvane::app
