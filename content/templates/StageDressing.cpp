#include "content/templates/StageDressing.h"

#include <memory>
#include <string>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/flow/RenderSettingsController.h"

namespace content {

namespace {

using engine::GameObject;
using FogMode = engine::RenderSettings::FogMode;

glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// One look per region of the stage list. Grounds are chosen dark enough that the sun and the
// region's ambient light together do not wash them out to white.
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
    {"Desert", Rgb(150, 134, 104), Rgb(236, 214, 170), Rgb(214, 196, 160), 220.0f, Rgb(170, 130, 90)},
    {"Snow", Rgb(150, 154, 160), Rgb(214, 226, 240), Rgb(200, 210, 226), 160.0f, Rgb(150, 160, 176)},
    {"Ruins", Rgb(110, 104, 96), Rgb(150, 150, 140), Rgb(160, 150, 136), 200.0f, Rgb(96, 90, 84)},
    {"Ember", Rgb(70, 40, 32), Rgb(120, 50, 30), Rgb(180, 110, 80), 140.0f, Rgb(60, 36, 30)},
};

using kit::Child;
using kit::Draw;
using kit::Template;

// A solid block standing on the ground (y = 0) with its material.
void Block(GameObject& parent, const char* name, glm::vec3 at, glm::vec3 size, const glm::vec4& color) {
    GameObject* go = Child(parent, name, {at.x, size.y * 0.5f, at.z});
    go->layer = engine::LayerMask::NameToLayer("Level");
    go->AddComponent<engine::BoxCollider>()->size = size;
    Draw(*go, engine::Mesh::Box(size), name, color);
}

void Register(const Region& r) {
    const std::string region = r.name;
    engine::Resources::Register<engine::Material>("Assetbundle/Level/Ground_" + region, [r] {
        return std::make_shared<engine::Material>(std::string("Ground_") + r.name, r.ground);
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
            GameObject* go = Child(root, "Patch" + std::to_string(n++), {p.x, 0.01f, p.z});  // just above the floor
            Draw(*go, engine::Mesh::Plane({4.0f, 4.0f}), "Patch", r.ground * 0.85f);
        }
    });
    // Scenery beyond the arena's rim.
    Template("Assetbundle/Level/DecoOut_" + region, [r](GameObject& root) {
        for (int i = 0; i < 8; ++i) {
            const float a = glm::radians(45.0f * i);
            GameObject* go =
                Child(root, "Outcrop" + std::to_string(i), {std::sin(a) * 60.0f, 0.0f, std::cos(a) * 60.0f});
            go->transform()->localScale = glm::vec3(6.0f, 10.0f + 2.0f * (i % 3), 6.0f);
            Draw(*go, engine::Mesh::Cone(0.5f, 1.0f), "Outcrop", r.stone);
        }
    });
}

}  // namespace

void RegisterStageDressing() {
    for (const Region& r : kRegions) Register(r);
}

}  // namespace content
