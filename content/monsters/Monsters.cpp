#include "content/monsters/Monsters.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/kit/Objects.h"
#include "content/kit/Widgets.h"
#include "content/monsters/Beasts.h"
#include "content/monsters/Humanoids.h"
#include "content/monsters/MonsterRig.h"
#include "content/monsters/Spiders.h"
#include "content/monsters/ThrowWeapons.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableMonster.h"

namespace content {

namespace {

using engine::GameObject;
using glm::vec3;

// How each kind of the line-up stands, in table order: the state it shows, how far into it,
// and the room it takes in the row.
struct Pose {
    const char* state;
    float normalizedTime;
    float width;
};
constexpr Pose kPoses[] = {{"Attack", 0.4f, 2.3f}, {"Walk", 0.2f, 2.4f},        {"Walk", 0.2f, 1.9f},
                           {"Walk", 0.3f, 2.1f},   {"Walk", 0.25f, 1.8f},       {"Attack", 0.36f, 1.9f},
                           {"Walk", 0.6f, 1.9f},   {"AttackReady", 0.6f, 2.9f}, {"Walk", 0.1f, 2.7f}};

// Holds each monster still in its pose.
class LineupPose final : public engine::Behaviour {
public:
    std::string state;
    float normalizedTime = 0.0f;
    void Start() override {
        if (auto* a = GetComponent<engine::Animator>(); a && a->HasController()) {
            a->Play(state, 0, normalizedTime);
            a->speed = 0.0f;
        }
        // The warning a heavy blow winds up with, shown as the clip's first frame would.
        if (state == "AttackReady")
            if (auto* body = GetComponent<engine::SkinnedMeshRenderer>())
                if (engine::Transform* mark = body->FindBone("AttackIndicator")) mark->gameObject()->SetActive(true);
    }
};

// A name label kept below a point of the world as the camera sees it.
class NameTag final : public engine::Behaviour {
public:
    glm::vec3 world{0.0f};
    engine::Camera* camera = nullptr;
    engine::UIRoot* root = nullptr;
    void LateUpdate() override {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        const glm::vec2 ui = root->ScreenToUI({s.x, s.y});
        transform()->localPosition = {ui.x, ui.y, 0.0f};
    }
};

// The arena with the nine monster kinds side by side facing the viewer, each named below it.
void BuildLineup() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetLocalEulerAngles({42, -35, 0});
    sun->AddComponent<engine::Light>();
    if (auto look = engine::Resources::Load<engine::Prefab>("RenderSettings/RenderSet_Meadow")) look->Instantiate();
    GameObject* floor = GameObject::Create("ground");
    floor->transform()->localPosition = {0, -0.1f, 0};
    kit::Draw(*floor, engine::Mesh::Cylinder(30.0f, 0.2f, 48),
              engine::Resources::Load<engine::Material>("Assetbundle/Level/Ground_Meadow"));
    for (const char* deco : {"Assetbundle/Level/DecoOut_Meadow", "Assetbundle/Level/DecoGround_Meadow"})
        if (auto p = engine::Resources::Load<engine::Prefab>(deco)) p->Instantiate();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 1.9f, -7.0f};
    cam->transform()->LookAt(vec3(0, 1.1f, 6.0f));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 48.0f;

    GameObject* uiRoot = GameObject::Create("UI Root");
    auto* ui = uiRoot->AddComponent<engine::UIRoot>();
    ui->activeHeight = 720;
    uiRoot->AddComponent<engine::UIPanel>();

    std::vector<const game::DataTableMonster::Row*> rows;
    try {
        if (auto* table = game::DataTable::GetTable<game::DataTableMonster>())
            for (const auto& row : table->GetRows<game::DataTableMonster::Row>()) rows.push_back(&row);
    } catch (const engine::ContentError& e) {
        engine::log::Error("{}", e.what());
    }
    float length = 0.0f;
    for (size_t i = 0; i < rows.size(); ++i) length += kPoses[i % std::size(kPoses)].width;
    float x = -length * 0.5f;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = *rows[i];
        const Pose& pose = kPoses[i % std::size(kPoses)];
        const float offset = float(i) - float(rows.size() - 1) * 0.5f;
        const vec3 at{x + pose.width * 0.5f, 0.0f, 6.0f + 0.3f * std::abs(offset)};
        x += pose.width;
        auto prefab = engine::Resources::Load<engine::Prefab>(monsters::TemplatePath(row.assetbundle(), row.prefab()));
        if (!prefab) continue;
        // Three-quarters toward the viewer, who stands before the middle of the row, so
        // profiles show as well as faces.
        GameObject* m = prefab->Instantiate(at, engine::Quaternion::Euler(0, 215.0f + 5.0f * offset, 0));
        auto* hold = m->AddComponent<LineupPose>();
        hold->state = pose.state;
        hold->normalizedTime = pose.normalizedTime;
        // The name, centred below the feet.
        GameObject* name = kit::Child(*uiRoot, row.code());
        kit::AddLabel(*name, 240, 22, 5)->SetText(row.code());
        auto* tag = name->AddComponent<NameTag>();
        tag->world = at + vec3(0, -0.25f, 0);
        tag->camera = camera;
        tag->root = ui;
    }
}

}  // namespace

void RegisterMonsters() {
    monsters::RegisterThrowWeapons();
    monsters::RegisterMonsterEffects();
    monsters::RegisterSpiders();
    monsters::RegisterBeasts();
    monsters::RegisterHumanoids();
    engine::SceneManager::Register("Monsters", BuildLineup);
}

}  // namespace content
