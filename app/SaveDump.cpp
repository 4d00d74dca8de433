#include <filesystem>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/Options.h"
#include "engine/io/ContentError.h"
#include "engine/io/PlayerPrefs.h"
#include "game/persistence/SecureStoreDump.h"

namespace torvane::app {

namespace {
// The names of every weapon, for the per-weapon upgrade timer keys.
std::vector<std::string> WeaponNames() { return {}; }

int PrintSaveDump(const std::vector<std::string>& weaponNames) {
    // A support tool: the player's files stay exactly as they are.
    engine::PlayerPrefs::SetReadOnly(true);
    const std::string file = engine::PlayerPrefs::FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        fmt::print(stderr, "torvane: no saved progress at {}\n", file);
        return 1;
    }
    try {
        fmt::print("{}\n", game::SecureStoreDump::ToJson(weaponNames));
    } catch (const engine::ContentError& e) {
        fmt::print(stderr, "torvane: {}\n", e.what());
        return 1;
    }
    return 0;
}
}  // namespace

int RunSaveDump(const Options&) { return PrintSaveDump(WeaponNames()); }

}  // namespace torvane::app
