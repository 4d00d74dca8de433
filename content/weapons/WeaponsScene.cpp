/*
 * Builds a display scene that shows six weapons at once, split over the screen in three columns
 * and two rows. Each weapon has its own camera, with a weapon view as the camera's child, and the
 * stations stand in a row along x over one shared ground. The view is first built in its general
 * form by BuildWeaponView, then given the override controller, materials and model of its weapon.
 */
#include "content/weapons/WeaponsScene.h"

#include <array>
#include <string_view>

#include "content/kit/Objects.h"
#include "content/weapons/WeaponClips.h"
#include "content/weapons/WeaponFamilies.h"
#include "content/weapons/WeaponModels.h"
#include "content/weapons/WeaponView.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/weapons/CharacterWeapon.h"

namespace content::weapons {

namespace {

// The order sets the screen tile and the place along x: the first three fill the top row from the
// left. The layout numbers in BuildSheet assume six entries.
constexpr std::array<std::string_view, 6> kShown = {"Kestrel", "Wasp", "Breaker", "Longview", "Fist", "RocketLauncher"};

// Gives null when no folder has that name.
const WeaponFolder* Find(std::string_view name) {
    for (const WeaponFolder& w : Folders())
        if (w.folderName == name) return &w;
    return nullptr;
}

void BuildSheet() {
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetLocalEulerAngles({40, -30, 0});
    sun->AddComponent<engine::Light>();
    // The render settings are optional: without the prefab the scene is built all the same.
    if (auto look = engine::Resources::Load<engine::Prefab>("RenderSettings/RenderSet_Meadow")) look->Instantiate();
    engine::GameObject* floor = engine::GameObject::Create("ground");
    kit::Draw(*floor, engine::Mesh::Plane(glm::vec2(600.0f, 80.0f)),
              engine::Resources::Load<engine::Material>("Assetbundle/Level/Ground_Meadow"));

    for (size_t i = 0; i < kShown.size(); ++i) {
        const WeaponFolder* w = Find(kShown[i]);
        // A missing weapon leaves its tile empty, and the others keep their places because the
        // index still counts it.
        if (!w) continue;
        // Subtracting 2.5 centres six stations on zero: they run from x -150 to 150, within the
        // 600 wide ground.
        const float x = (float(i) - 2.5f) * 60.0f;  // far apart: no view sees another's weapon
        engine::GameObject* cam = engine::GameObject::Create(std::string(w->folderName) + " Camera");
        // One camera alone gets the tag, though all of them draw.
        if (i == 0) cam->tag = "MainCamera";
        cam->transform()->SetPosition({x, 1.6f, 0.0f});
        cam->transform()->LookAt(glm::vec3(x, 1.3f, 10.0f));
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 50.0f;
        // The weapon hangs well under a metre from the camera, so the near plane has to be close
        // to avoid cutting it away.
        camera->nearClipPlane = 0.05f;
        // The rectangle is x, y, width and height as shares of the screen, with y counted from the
        // bottom. Entry 4 gets x 1/3 and y 0, the middle of the lower row.
        camera->rect = {float(i % 3) / 3.0f, i < 3 ? 0.5f : 0.0f, 1.0f / 3.0f, 0.5f};
        camera->depth = float(i);
        // A stone and a crate ahead, to give the view some depth.
        kit::Draw(*kit::Child(*floor, "Stone", {x + 1.5f, 0.4f, 8.0f}), engine::Mesh::Sphere(0.8f), "Stone",
                  glm::vec4(0.5f, 0.5f, 0.48f, 1.0f));
        kit::Draw(*kit::Child(*floor, "Crate", {x - 2.0f, 0.5f, 12.0f}), engine::Mesh::Box(glm::vec3(1.0f)), "Crate",
                  glm::vec4(0.55f, 0.4f, 0.22f, 1.0f));

        engine::GameObject* view = kit::Child(*cam, "WeaponView");
        BuildWeaponView(*view);
        // This replaces the general controller set by BuildWeaponView, so it has to come after
        // that call.
        view->GetComponent<engine::Animator>()->SetController(WeaponOverride(*w));
        auto* handler = view->GetComponent<game::CharacterWeapon>();
        // front() relies on BuildWeaponView having put exactly one mesh in the list.
        if (engine::SkinnedMeshRenderer* mesh = handler->meshWeapons.front().Get()) {
            mesh->sharedMaterials = WeaponMaterials(*w);
            mesh->SetModel(WeaponModel(*w), view->transform());
        }
    }
}

}  // namespace

void RegisterWeaponsScene() { engine::SceneManager::Register("Weapons", BuildSheet); }

}  // namespace content::weapons
