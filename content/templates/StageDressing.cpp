#include "content/templates/StageDressing.h"

#include <memory>

// Adding colliders builds their Bullet members inline.
#include <btBulletDynamicsCommon.h>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/RenderLink.h"
#include "game/flow/RenderSettingsController.h"

namespace content {

namespace {

using engine::GameObject;
using game::render_link::FogMode;

glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// One look per region of the stage list.
struct Region {
    const char* name;
    glm::vec4 ground;
    glm::vec4 fog;
    glm::vec4 ambient;
    float fogEnd;
    glm::vec4 stone;  // obstacles and barricades
};

const Region kRegions[] = {
    {"Meadow", Rgb(92, 140, 64), Rgb(192, 211, 228), Rgb(195, 187, 168), 300.0f, Rgb(120, 112, 100)},
    {"Desert", Rgb(214, 186, 128), Rgb(236, 214, 170), Rgb(214, 196, 160), 220.0f, Rgb(170, 130, 90)},
    {"Snow", Rgb(236, 240, 246), Rgb(214, 226, 240), Rgb(200, 210, 226), 160.0f, Rgb(150, 160, 176)},
    {"Ruins", Rgb(110, 104, 96), Rgb(150, 150, 140), Rgb(160, 150, 136), 200.0f, Rgb(96, 90, 84)},
    {"Ember", Rgb(70, 40, 32), Rgb(120, 50, 30), Rgb(180, 110, 80), 140.0f, Rgb(60, 36, 30)},
};

void Template(std::string path, engine::Prefab::Builder build) {
    std::string name = path.substr(path.rfind('/') + 1);
    engine::Resources::Register<engine::Prefab>(std::move(path), [name, build] {
        return std::make_shared<engine::Prefab>(name, build);
    });
}

// A solid block standing on the ground (y = 0) with its material.
void Block(GameObject& parent, const char* name, glm::vec3 at, glm::vec3 size, const glm::vec4& color) {
    GameObject* go = GameObject::Create(name, parent.transform());
    go->layer = engine::LayerMask::NameToLayer("Level");
    go->transform()->localPosition = {at.x, size.y * 0.5f, at.z};
    go->AddComponent<engine::BoxCollider>()->size = size;
    auto* look = go->AddComponent<game::render_link::MeshRenderer>();
    look->sharedMaterial = std::make_shared<game::render_link::Material>(game::render_link::Material{name, color});
}

void Register(const Region& r) {
    const std::string region = r.name;
    engine::Resources::Register<game::render_link::Material>("Assetbundle/Level/Ground_" + region, [r] {
        return std::make_shared<game::render_link::Material>(
            game::render_link::Material{std::string("Ground_") + r.name, r.ground});
    });
    Template("RenderSettings/RenderSet_" + region, [r](GameObject& root) {
        auto* rs = root.AddComponent<game::RenderSettingsController>();
        rs->fogMode = FogMode::Linear;
        rs->fogColor = r.fog;
        rs->linearFogStart = 20.0f;
        rs->linearFogEnd = r.fogEnd;
        rs->ambientLight = r.ambient;
    });
    // Cover inside the arena: four pillars on the diagonals.
    Template("Assetbundle/Level/Obstacle_" + region, [r](GameObject& root) {
        Block(root, "Pillar0", {8, 0, 8}, {2, 4, 2}, r.stone);
        Block(root, "Pillar1", {-8, 0, 8}, {2, 4, 2}, r.stone);
        Block(root, "Pillar2", {8, 0, -8}, {2, 4, 2}, r.stone);
        Block(root, "Pillar3", {-8, 0, -8}, {2, 4, 2}, r.stone);
    });
    // Low walls across the middle, with a gap for the way to the portals.
    Template("Assetbundle/Level/Barricade_" + region, [r](GameObject& root) {
        Block(root, "BarricadeLeft", {-9, 0, 2}, {10, 1.2f, 0.8f}, r.stone);
        Block(root, "BarricadeRight", {9, 0, 2}, {10, 1.2f, 0.8f}, r.stone);
    });
    // Ground dressing: flat patches, no collision.
    Template("Assetbundle/Level/DecoGround_" + region, [r](GameObject& root) {
        constexpr glm::vec3 kPatches[] = {{5, 0, -12}, {-11, 0, 4}, {13, 0, 10}, {-4, 0, 16}};
        int n = 0;
        for (const glm::vec3& p : kPatches) {
            GameObject* go = GameObject::Create("Patch" + std::to_string(n++), root.transform());
            go->transform()->localPosition = p;
            go->AddComponent<game::render_link::MeshRenderer>()->sharedMaterial =
                std::make_shared<game::render_link::Material>(game::render_link::Material{"Patch", r.ground * 0.85f});
        }
    });
    // Scenery beyond the arena's rim.
    Template("Assetbundle/Level/DecoOut_" + region, [r](GameObject& root) {
        for (int i = 0; i < 8; ++i) {
            const float a = glm::radians(45.0f * i);
            GameObject* go = GameObject::Create("Outcrop" + std::to_string(i), root.transform());
            go->transform()->localPosition = {std::sin(a) * 60.0f, 0.0f, std::cos(a) * 60.0f};
            go->transform()->localScale = glm::vec3(6.0f, 10.0f + 2.0f * (i % 3), 6.0f);
            go->AddComponent<game::render_link::MeshRenderer>()->sharedMaterial =
                std::make_shared<game::render_link::Material>(game::render_link::Material{"Outcrop", r.stone});
        }
    });
}

}  // namespace

void RegisterStageDressing() {
    for (const Region& r : kRegions) Register(r);
}

}  // namespace content
