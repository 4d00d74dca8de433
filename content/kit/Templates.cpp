#include "content/kit/Templates.h"

#include <memory>

#include "engine/io/Resources.h"

namespace content::kit {

namespace {
std::string NameOf(const std::string& path, std::string name) {
    return name.empty() ? path.substr(path.rfind('/') + 1) : std::move(name);
}
}  // namespace

void Template(std::string path, engine::Prefab::Builder build, std::string name) {
    name = NameOf(path, std::move(name));
    engine::Resources::Register<engine::Prefab>(std::move(path), [name, build = std::move(build)] {
        return std::make_shared<engine::Prefab>(name, build);
    });
}

void TemplateOnLoad(std::string path, std::function<engine::Prefab::Builder()> prepare, std::string name) {
    name = NameOf(path, std::move(name));
    engine::Resources::Register<engine::Prefab>(std::move(path), [name, prepare = std::move(prepare)] {
        return std::make_shared<engine::Prefab>(name, prepare());
    });
}

}  // namespace content::kit
