#include "engine/io/ContentFiles.h"

#include "engine/io/ContentPaths.h"

namespace engine {

void ForEachContentFile(std::string_view folder, std::string_view extension,
                        const std::function<void(const std::string&, const std::filesystem::path&)>& fn) {
    namespace fs = std::filesystem;
    if (ContentDirectory().empty()) return;
    fs::path root(ContentDirectory());
    std::error_code ec;
    fs::path dir = root / std::string(folder);
    if (!fs::is_directory(dir, ec)) return;
    for (auto& f : fs::recursive_directory_iterator(dir, ec)) {
        if (!f.is_regular_file() || f.path().extension() != extension) continue;
        fs::path rel = fs::relative(f.path(), root, ec);
        rel.replace_extension();
        fn(rel.generic_string(), f.path());
    }
}

}  // namespace engine
