#pragma once
#include <string>
#include <string_view>

namespace engine {

// The folder holding the game's content files: $TORVANE_CONTENT_DIR, else the first
// "content" folder (with its README.md) found walking up from the executable's folder.
// Empty (with a message, once) when there is none.
const std::string& ContentDirectory();
void SetContentDirectory(std::string dir);

// The content folder, or ContentError when there is none or it names no folder: the first thing
// a run checks, so that a wrong TORVANE_CONTENT_DIR is not reported as some file it lacks.
const std::string& RequireContentDirectory();

// The folder of settings files (input map, secure store) below the content folder: each is read
// by its own reader, none is a resource.
inline constexpr std::string_view kSettingsFolder = "config";
// Whether a resource path ("config/input") lies in the settings folder.
bool IsSettingsFile(std::string_view resourcePath);

}  // namespace engine
