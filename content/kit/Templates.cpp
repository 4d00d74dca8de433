/*
 * Registers prefabs under resource paths, and scenes that show one popup by itself. Registration
 * only stores lambdas; the prefab or scene is made when they run. A preview finds its popup by
 * path at that moment, so the template may be registered after the preview but must be there
 * before the scene is built.
 */
#include "content/kit/Templates.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIRoot.h"
#include "game/common/LocalTexts.h"

namespace content::kit {

namespace {
void BuildPopupPreview(const std::string& path, std::string_view language) {
    game::LoadLocalTexts();
    // The language is set before the popup is instantiated, so text looked up during the build is
    // already in it. An empty one keeps the current language.
    if (!language.empty()) engine::Localization::SetLanguage(language);
    engine::GameObject* uiRoot = engine::GameObject::Create("UI Root");
    uiRoot->AddComponent<engine::UIRoot>()->activeHeight = 720;
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->clearFlags = engine::Camera::ClearFlags::SolidColor;
    // If no prefab comes back for the path, the scene is left with just its UI root and camera.
    if (auto prefab = engine::Resources::Load<engine::Prefab>(path)) prefab->Instantiate(uiRoot->transform());
}

// "UI/Shop" gives "Shop". Without a slash, rfind returns npos and adding 1 wraps to 0, so the
// whole path is the name. Callers must use this before moving the path away.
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
        // The work in prepare is done when this loader runs, and the prefab keeps the resulting
        // builder, so its instances share what was prepared.
        return std::make_shared<engine::Prefab>(name, prepare());
    });
}

void PopupPreviewScenes(const std::string& scene, const std::string& path) {
    engine::SceneManager::Register(scene, [path] { BuildPopupPreview(path, {}); });
    // The lambdas hold a string_view, not a copy, so the characters behind kTextLanguages must
    // outlive the registered scenes.
    for (std::string_view language : game::kTextLanguages)
        engine::SceneManager::Register(scene + std::string(language),
                                       [path, language] { BuildPopupPreview(path, language); });
}

}  // namespace content::kit
