#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// The text of a content file ("DataTable/weapon" -> content/DataTable/weapon.xml).
struct TextAsset {
    std::string name;  // last segment of the path
    std::string path;  // resource path, without extension
    std::string text;
};

// Resources by path without extension. Loaders are registered per type and path (templates,
// materials, clips...); text assets also come straight from files under the content folder,
// which the game's own paths name "Assetbundle/".
// Loaded resources are cached; a missing path gives an empty result, never a crash.
class Resources {
public:
    template <class T>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the registry
    static void Register(std::string path, std::function<std::shared_ptr<T>()> loader) {
        RegisterRaw(std::type_index(typeid(T)), std::move(path),
                    [l = std::move(loader)]() -> std::shared_ptr<void> { return l(); });
    }
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadRaw(std::type_index(typeid(T)), path));
    }
    // Data that a template only carries (a weapon's effect set-up): built once, when first
    // asked for, and read as it is, never instantiated. A missing path gives nullptr.
    template <class T>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the registry
    static void RegisterData(std::string path, std::function<T()> build) {
        RegisterRaw(DataType<T>(), std::move(path),
                    [b = std::move(build)]() -> std::shared_ptr<void> { return std::make_shared<T>(b()); });
    }
    template <class T>
    static void RegisterData(std::string path, T value) {
        RegisterData<T>(std::move(path), std::function<T()>([v = std::move(value)] { return v; }));
    }
    template <class T>
    static std::shared_ptr<const T> LoadData(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadRaw(DataType<T>(), path));
    }
    // Everything of type T directly or deeper below `folder`, ordered by path.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : LoadAllRaw(std::type_index(typeid(T)), folder)) out.push_back(std::static_pointer_cast<T>(p));
        return out;
    }
    static bool Exists(std::string_view path);
    // Drops every registration and the cache (tests, and before re-registering content).
    static void Clear();
    // Drops from the cache what nobody else holds; what is still in use stays, so the next
    // Load gives the same object and never a second copy.
    static void UnloadUnusedAssets();

private:
    // Data lives apart from objects of the same type, so a data path never answers Load<T>.
    template <class T>
    struct Data {};
    template <class T>
    static std::type_index DataType() {
        return std::type_index(typeid(Data<T>));
    }
    using Loader = std::function<std::shared_ptr<void>()>;
    static void RegisterRaw(std::type_index type, std::string path, Loader loader);
    static std::shared_ptr<void> LoadRaw(std::type_index type, std::string_view path);
    static std::vector<std::shared_ptr<void>> LoadAllRaw(std::type_index type, std::string_view folder);
};

template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(std::string_view path);
template <>
std::vector<std::shared_ptr<TextAsset>> Resources::LoadAll<TextAsset>(std::string_view folder);

}  // namespace engine
