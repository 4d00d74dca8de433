#include "engine/io/ContentFiles.h"

#include <optional>
#include <vector>

#include "engine/io/ContentError.h"
#include "engine/io/ContentPaths.h"

namespace engine {

void ForEachContentFile(std::string_view folder, std::string_view extension,
                        const std::function<void(const std::string&, const std::filesystem::path&)>& fn) {
    namespace fs = std::filesystem;
    if (ContentDirectory().empty()) return;
    const fs::path root(ContentDirectory());
    std::error_code ec;
    const fs::path dir = root / std::string(folder);
    if (!fs::is_directory(dir, ec)) return;
    // Folder by folder, so one that cannot be read costs only itself; the first such entry is
    // reported once the walk is over.
    std::optional<ContentError> unreadable;
    auto note = [&](const fs::path& p, const std::error_code& error) {
        if (!unreadable)
            unreadable.emplace(p.lexically_relative(root).generic_string(), "cannot be read: " + error.message());
    };
    std::vector<fs::path> folders{dir};
    while (!folders.empty()) {
        const fs::path at = std::move(folders.back());
        folders.pop_back();
        fs::directory_iterator it(at, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path& p = it->path();
            std::error_code entry;
            // Linked folders are not followed, as a link loop would never end.
            if (it->is_directory(entry) && !it->is_symlink(entry)) {
                folders.push_back(p);
                continue;
            }
            if (p.extension() != extension) continue;
            if (!it->is_regular_file(entry)) {
                if (entry) note(p, entry);
                continue;
            }
            // Lexically: a linked file keeps the resource path of its link.
            fs::path rel = p.lexically_relative(root);
            rel.replace_extension();
            fn(rel.generic_string(), p);
        }
        if (ec) note(at, ec);
    }
    if (unreadable) throw *unreadable;
}

}  // namespace engine
