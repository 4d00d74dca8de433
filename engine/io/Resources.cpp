/*
 * Finds resources by type and path in a registry of loaders, runs a loader when its resource is
 * first asked for and keeps the result for later calls. Text assets have a second route: when no
 * registered loader answers, the path is turned into a file under the content folder, read whole
 * and kept in a separate text cache. Both stores are plain statics without a lock, so calls must
 * not overlap between threads. Handed-out pointers share ownership, so emptying a store does not
 * destroy an object that is still in use.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/io/ContentPaths.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

struct Entry {
    std::function<std::shared_ptr<void>()> loader;
    std::shared_ptr<void> cache;
};
using Key = std::pair<std::type_index, std::string>;
// Sorted by type, then path; LoadAllRaw gets its path order from this.
std::map<Key, Entry>& Registry() {
    static std::map<Key, Entry> r;
    return r;
}
std::map<std::string, std::shared_ptr<TextAsset>, std::less<>>& TextCache() {
    static std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> c;
    return c;
}

// Tried in this order: with both weapon.xml and weapon.txt present, "weapon" gives the XML file.
constexpr const char* kTextExtensions[] = {".xml", ".txt", ".csv", ".json", ".bytes"};

// The game addresses its packaged files under "Assetbundle/"; that folder is our content folder.
constexpr std::string_view kBundle = "Assetbundle/";
// "Assetbundle/DataTable/weapon" becomes "DataTable/weapon"; a path without the prefix comes back
// unchanged.
std::string_view FileRelative(std::string_view path) {
    if (path.substr(0, kBundle.size()) == kBundle) path.remove_prefix(kBundle.size());
    return path;
}

// Resource paths are relative and never climb out of the content folder.
bool SafePath(std::string_view p) {
    if (p.empty() || p.front() == '/') return false;
    // Compares whole segments, so "a/../b" is refused while "a..b" passes.
    for (size_t i = 0; i <= p.size();) {
        size_t e = p.find('/', i);
        if (e == std::string_view::npos) e = p.size();
        if (p.substr(i, e - i) == "..") return false;
        i = e + 1;
    }
    return true;
}

std::shared_ptr<TextAsset> ReadText(const fs::path& file, std::string_view path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    auto t = std::make_shared<TextAsset>();
    t->path = std::string(path);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name.
    t->name = t->path.substr(t->path.find_last_of('/') + 1);
    t->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return t;
}

bool UnderFolder(std::string_view path, std::string_view folder) {
    if (folder.empty()) return true;
    // The closing slash keeps folder "Data" from matching "DataTable/weapon".
    std::string f(folder);
    if (f.back() != '/') f += '/';
    return path.substr(0, f.size()) == f;
}
}  // namespace

void Resources::RegisterRaw(std::type_index type, std::string path, Loader loader) {
    // Registering a path again replaces the loader and drops the cached object, so the next load
    // builds a new one.
    Registry()[Key(type, std::move(path))] = Entry{std::move(loader), nullptr};
}

std::shared_ptr<void> Resources::LoadRaw(std::type_index type, std::string_view path) {
    auto& r = Registry();
    auto it = r.find(Key(type, std::string(path)));
    if (it == r.end()) return nullptr;
    // A null result is not remembered: the loader runs again at the next request.
    if (!it->second.cache) it->second.cache = it->second.loader();
    return it->second.cache;
}

std::vector<std::shared_ptr<void>> Resources::LoadAllRaw(std::type_index type, std::string_view folder) {
    std::vector<std::shared_ptr<void>> out;
    for (auto& [key, entry] : Registry()) {
        if (key.first != type || !UnderFolder(key.second, folder)) continue;
        if (!entry.cache) entry.cache = entry.loader();
        if (entry.cache) out.push_back(entry.cache);
    }
    return out;
}

template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(std::string_view path) {
    // A registered text asset wins over a file of the same path.
    if (auto reg = LoadRaw(std::type_index(typeid(TextAsset)), path)) return std::static_pointer_cast<TextAsset>(reg);
    auto& cache = TextCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string_view rel = FileRelative(path);
    if (!SafePath(rel) || ContentDirectory().empty()) return nullptr;
    for (const char* ext : kTextExtensions) {
        // The extension is appended as text, so a dot in the name survives: "a.b" is looked up as
        // "a.b.xml".
        fs::path file = fs::path(ContentDirectory()) / (std::string(rel) + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        auto t = ReadText(file, path);
        // Cached under the path as asked for, prefix included. Misses are not cached, so a file
        // added later is found.
        if (t) cache.emplace(std::string(path), t);
        return t;
    }
    return nullptr;
}

template <>
std::vector<std::shared_ptr<TextAsset>> Resources::LoadAll<TextAsset>(std::string_view folder) {
    std::vector<std::string> paths;
    for (auto& [key, entry] : Registry())
        if (key.first == std::type_index(typeid(TextAsset)) && UnderFolder(key.second, folder))
            paths.push_back(key.second);
    std::error_code ec;
    std::string_view relFolder = FileRelative(folder);
    // The part FileRelative cut off, put back on each file's path below so that it matches
    // registered paths and cache keys written the same way.
    const std::string_view prefix = folder.substr(0, folder.size() - relFolder.size());
    if ((relFolder.empty() || SafePath(relFolder)) && !ContentDirectory().empty()) {
        fs::path root = fs::path(ContentDirectory());
        fs::path dir = root / std::string(relFolder);
        if (fs::is_directory(dir, ec)) {
            for (auto& f : fs::recursive_directory_iterator(dir, ec)) {
                if (!f.is_regular_file()) continue;
                std::string ext = f.path().extension().string();
                if (std::find(std::begin(kTextExtensions), std::end(kTextExtensions), ext) == std::end(kTextExtensions))
                    continue;
                fs::path rel = fs::relative(f.path(), root, ec);
                rel.replace_extension();
                paths.push_back(std::string(prefix) + rel.generic_string());
            }
        }
    }
    // A path may be listed twice, as registered and as a file, or as two files that differ in
    // extension; it must give one asset.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::vector<std::shared_ptr<TextAsset>> out;
    for (auto& p : paths)
        if (auto t = Load<TextAsset>(p)) out.push_back(t);
    return out;
}

// A registration of any type counts, and its loader is not run. For a text file the answer comes
// from loading it, which also caches it.
bool Resources::Exists(std::string_view path) {
    for (auto& [key, entry] : Registry())
        if (key.second == path) return true;
    return Load<TextAsset>(path) != nullptr;
}

void Resources::Clear() {
    Registry().clear();
    TextCache().clear();
}

void Resources::UnloadUnusedAssets() {
    // A cached resource may be the only holder of another (a material of its texture), so
    // passes repeat until one frees nothing.
    for (bool freed = true; freed;) {
        freed = false;
        for (auto& [key, entry] : Registry()) {
            // A count of 1 means the registry's own pointer is the last. The loader stays, so a
            // later load can build the resource again.
            if (entry.cache && entry.cache.use_count() == 1) {
                entry.cache.reset();
                freed = true;
            }
        }
        freed |= std::erase_if(TextCache(), [](const auto& kv) { return kv.second.use_count() == 1; }) > 0;
    }
}

}  // namespace engine
