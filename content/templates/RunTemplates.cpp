#include "content/templates/RunTemplates.h"

#include <memory>
#include <string>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/templates/ItemTemplates.h"
#include "content/templates/ResultPopupTemplate.h"
#include "content/weapons/WeaponView.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/TweenScale.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/SpawnPoint.h"
#include "game/controls/CameraFirstPerson.h"
#include "game/hud/DesktopControls.h"
#include "game/controls/FPSCamera.h"
#include "game/units/FirstPersonViewMatch.h"
#include "game/units/Player.h"
#include "game/units/PlayerDie.h"
#include "game/units/PlayerEvent.h"
#include "game/units/PlayerRotationMatch.h"
#include "game/weapons/CharacterWeapon.h"

namespace content {

namespace {

using engine::GameObject;

using kit::Child;

// The body's state machines, read once when the player is first loaded.
std::shared_ptr<const engine::RuntimeAnimatorController> PlayerController(const char* path) {
    auto controller = engine::AnimatorController::Load(path);
    if (!controller) throw engine::ContentError(std::string(path) + ".json", "the player's controller is missing");
    return controller;
}

void SetLayerRecursively(GameObject& go, int layer) {
    go.layer = layer;
    for (engine::Transform* child : go.transform()->children()) SetLayerRecursively(*child->gameObject(), layer);
}

// One leg hanging from the hips, swung by the legs' clips about its top.
void Leg(GameObject& hips, const char* name, float x, const std::shared_ptr<engine::Mesh>& mesh,
         const std::shared_ptr<engine::Material>& look) {
    GameObject* leg = Child(hips, name, {x, 0.0f, 0.0f});
    kit::Draw(*Child(*leg, "Mesh", {0.0f, -0.45f, 0.0f}), mesh, look);
}

engine::Prefab::Builder PlayerBuilder() {
    auto legs = PlayerController("anim/Player/PlayerLegs");
    auto die = PlayerController("anim/Player/PlayerDie");
    auto legMesh = engine::Mesh::Box({0.16f, 0.9f, 0.16f});
    auto trousers = std::make_shared<engine::Material>("PlayerTrousers", glm::vec4(0.22f, 0.25f, 0.2f, 1.0f));
    return [=](GameObject& root) {
        root.tag = "Player";
        root.layer = engine::LayerMask::NameToLayer("Player");
        // A rigid capsule standing upright on its feet: the HUD moves it by hand, gravity and the
        // jump impulse move it up and down.
        auto* capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->center = {0.0f, 0.9f, 0.0f};
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->mass = 60.0f;
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
        auto* player = root.AddComponent<game::Player>();
        root.AddComponent<game::DesktopControls>();
        player->rigidbody = body;
        Child(root, "Import", {0.0f, 1.2f, 0.0f});  // where thrown monster weapons aim

        // The world camera sits on a rig of its own that the death clip drops to the floor.
        const int firstPerson = engine::LayerMask::NameToLayer(kFirstPersonLayer);
        GameObject* rig = Child(root, "CameraRig", {0.0f, kEyeHeight, 0.0f});
        rig->AddComponent<engine::Animator>()->SetController(die);
        rig->AddComponent<game::PlayerDie>();
        GameObject* cam = Child(*rig, "FPSCamera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>()->cullingMask = ~(1u << firstPerson);
        auto* fpsCamera = cam->AddComponent<game::FPSCamera>();

        // The legs turn with the view's heading; their kick clip's hit frame reaches the player.
        GameObject* legTrans = Child(root, "legTrans");
        fpsCamera->legTrans = legTrans->transform();
        auto* legAnimator = legTrans->AddComponent<engine::Animator>();
        legAnimator->SetController(legs);
        player->legAnimator = legAnimator;
        legTrans->AddComponent<game::PlayerEvent>()->player = player;
        legTrans->AddComponent<game::PlayerRotationMatch>();
        GameObject* hips = Child(*legTrans, "Hips", {0.0f, 0.9f, 0.0f});
        Leg(*hips, "LegL", -0.13f, legMesh, trousers);
        Leg(*hips, "LegR", 0.13f, legMesh, trousers);

        // Arms and weapon are drawn by their own camera after the world, with a field of view
        // of their own: zooming the world does not stretch the weapon.
        GameObject* view = Child(root, kWeaponViewParent, {0.0f, kEyeHeight, 0.0f});
        view->layer = firstPerson;
        view->AddComponent<game::FirstPersonViewMatch>();
        GameObject* viewCam = Child(*view, "FirstPersonCamera");
        viewCam->layer = firstPerson;
        viewCam->AddComponent<game::CameraFirstPerson>();
        auto* camera = viewCam->AddComponent<engine::Camera>();
        camera->depth = 1.0f;
        camera->clearFlags = engine::Camera::ClearFlags::Depth;
        camera->fieldOfView = 50.0f;
        camera->nearClipPlane = 0.05f;
        camera->cullingMask = 1u << firstPerson;
        GameObject* weaponView = Child(*view, "WeaponView");
        weapons::BuildWeaponView(*weaponView);
        SetLayerRecursively(*weaponView, firstPerson);
        player->animator = weaponView->GetComponent<engine::Animator>();
        auto* handler = weaponView->GetComponent<game::CharacterWeapon>();
        handler->mainCamera = cam->GetComponent<engine::Camera>();
        handler->firstPersonCamera = camera;
    };
}

// Idle monsters wait high above the arena under "PoolTrans"; items and spawned monsters live
// directly under the manager.
void BuildMonsterManager(GameObject& root) {
    root.tag = "DontDestroy";
    GameObject* pool = Child(root, "PoolTrans");
    root.AddComponent<game::MonsterManager>()->poolTrans = pool->transform();
}

// Spawn marks around the arena's edge, clockwise from the far side. Each is a glowing ring on
// the ground that springs open when the battle starts (the spawner replays its tween).
void BuildSpawnPoints(GameObject& root) {
    constexpr glm::vec3 kPoints[] = {{0, 0, 24},    {18, 0, 16}, {24, 0, 0},  {18, 0, -16},
                                     {-18, 0, -16}, {-24, 0, 0}, {-18, 0, 16}};
    auto mesh = engine::Mesh::Cylinder(0.9f, 0.04f, 24);
    auto look = std::make_shared<engine::Material>("SpawnMarker", glm::vec4(0.85f, 0.2f, 0.12f, 1.0f));
    look->lit = false;
    int n = 0;
    for (const glm::vec3& p : kPoints) {
        std::string name = "SpawnPoint" + std::to_string(n++);
        GameObject* point = Child(root, name, p);
        kit::Draw(*Child(*point, "Marker", {0.0f, 0.03f, 0.0f}), mesh, look);
        auto* tween = point->AddComponent<engine::TweenScale>();
        tween->from = {0.1f, 1.0f, 0.1f};
        tween->to = glm::vec3(1.0f);
        tween->duration = 0.8f;
        tween->method = engine::UITweener::Method::EaseOut;
    }
    root.AddComponent<game::SpawnPoint>();
}

}  // namespace

void RegisterRunTemplates() {
    engine::LayerMask::Define(kFirstPersonLayerNumber, kFirstPersonLayer);
    kit::TemplateOnLoad("Study_Prefabs/Player", PlayerBuilder);
    kit::Template("Study_Prefabs/_MonsterManager", BuildMonsterManager);
    kit::Template("Study_Prefabs/SpawnPoints_Normal", BuildSpawnPoints);
    RegisterResultPopupTemplate();
    RegisterItemTemplates();
}

}  // namespace content
