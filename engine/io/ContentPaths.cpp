/*
 * Finds the content folder once and remembers it for the rest of the run. A folder set explicitly
 * wins, then the environment variable, then a search upwards. ContentDirectory may return an empty
 * or nonexistent path; RequireContentDirectory turns both into a ContentError.
 */
#include "engine/io/ContentPaths.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/ContentError.h"

namespace engine {

namespace {
std::string g_dir;
// Kept apart from g_dir because empty is also a result: a failed search is neither repeated nor
// logged again.
bool g_resolved = false;
}  // namespace

void SetContentDirectory(std::string dir) {
    g_dir = std::move(dir);
    g_resolved = true;
}

const std::string& ContentDirectory() {
    if (g_resolved) return g_dir;
    g_resolved = true;
    namespace fs = std::filesystem;
    // Accepted without checking that it exists; an empty variable counts as unset.
    if (const char* env = std::getenv("TORVANE_CONTENT_DIR"); env && *env) {
        g_dir = env;
        return g_dir;
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // From /opt/game/bin/app this tries /opt/game/bin, /opt/game, /opt and then /.
    for (fs::path p = ec ? fs::current_path() : exe.parent_path(); !p.empty(); p = p.parent_path()) {
        if (fs::exists(p / "content" / "README.md", ec)) {
            g_dir = (p / "content").string();
            return g_dir;
        }
        // The parent of the root is the root itself, so the loop would not end without this.
        if (p == p.root_path()) break;
    }
    log::Error("the content folder was not found; set TORVANE_CONTENT_DIR to the game's content folder");
    return g_dir;
}

const std::string& RequireContentDirectory() {
    const std::string& dir = ContentDirectory();
    if (dir.empty())
        throw ContentError("content",
                           "the content folder is missing; set TORVANE_CONTENT_DIR to the game's content folder");
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        const char* env = std::getenv("TORVANE_CONTENT_DIR");
        const bool fromEnv = env && dir == env;
        throw ContentError(dir, fromEnv ? "the content folder is missing (named by TORVANE_CONTENT_DIR)"
                                        : "the content folder is missing");
    }
    return dir;
}

bool IsSettingsFile(std::string_view resourcePath) {
    // "config/input" passes, "config" and "configs/a" do not; the size test keeps the index in
    // range.
    return resourcePath.size() > kSettingsFolder.size() && resourcePath.starts_with(kSettingsFolder) &&
           resourcePath[kSettingsFolder.size()] == '/';
}

}  // namespace engine
