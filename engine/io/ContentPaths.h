#pragma once
#include <string>

namespace engine {

// The folder holding the game's content files: $TORVANE_CONTENT_DIR, else the first
// "content" folder (with its README.md) found walking up from the executable's folder.
// Empty (with a message, once) when there is none.
const std::string& ContentDirectory();
void SetContentDirectory(std::string dir);

}  // namespace engine
