#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Calls fn(resourcePath, file) for every file ending in `extension` (".wav") below `folder`
// of the content directory; resourcePath is relative to the content folder, without the
// extension ("Player/CommonSound/Weapon_clipin"). Nothing happens without a content folder.
// A folder or file below it that cannot be read (no permission, a link to nothing or a link
// loop) throws ContentError naming it, after every readable file was passed to fn.
void ForEachContentFile(
    std::string_view folder, std::string_view extension,
    const std::function<void(const std::string& resourcePath, const std::filesystem::path& file)>& fn);

}  // namespace engine
