#include "content/templates/RunTemplates.h"

#include <memory>
#include <string>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/TweenScale.h"
#include "game/battle/InGameResultPopup.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/SpawnPoint.h"
#include "game/controls/FPSCamera.h"
#include "game/units/PlayerStandIn.h"
#include "game/weapons/CharacterWeapon.h"

namespace content {

namespace {

using engine::GameObject;

using kit::Child;

void BuildPlayer(GameObject& root) {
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
    root.AddComponent<game::PlayerStandIn>()->rigidbody = body;
    Child(root, "Import", {0.0f, 1.2f, 0.0f});  // where thrown monster weapons aim
    GameObject* cam = Child(root, "FPSCamera", {0.0f, 1.6f, 0.0f});
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<game::FPSCamera>();
    Child(*cam, "WeaponView")->AddComponent<game::CharacterWeapon>();
}

void BuildMonsterManager(GameObject& root) {
    root.tag = "DontDestroy";
    root.AddComponent<game::MonsterManager>();
}

// Spawn marks around the arena's edge, clockwise from the far side. Each is a glowing ring on
// the ground that springs open when the battle starts (the spawner replays its tween).
void BuildSpawnPoints(GameObject& root) {
    constexpr glm::vec3 kPoints[] = {{0, 0, 24}, {18, 0, 16}, {24, 0, 0}, {18, 0, -16},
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

void BuildResultPopup(GameObject& root) { root.AddComponent<game::InGameResultPopup>(); }

}  // namespace

void RegisterRunTemplates() {
    kit::Template("Study_Prefabs/Player", BuildPlayer);
    kit::Template("Study_Prefabs/_MonsterManager", BuildMonsterManager);
    kit::Template("Study_Prefabs/SpawnPoints_Normal", BuildSpawnPoints);
    kit::Template("Study_Prefabs/InGameResultPopup", BuildResultPopup);
}

}  // namespace content
