#include "content/templates/ItemTemplates.h"

#include <memory>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "game/battle/ItemAmmo.h"
#include "game/battle/ItemBonus.h"
#include "game/battle/ItemGold.h"
#include "game/battle/ItemMedKit.h"

namespace content {

namespace {

using engine::GameObject;

std::shared_ptr<engine::Material> Look(const char* name, glm::vec4 color, glm::vec3 glow) {
    auto m = std::make_shared<engine::Material>(name, color);
    m->emission = glow;
    return m;
}

// What every item shares: a small trigger box that notices level geometry in flight (the
// weapon's rays ignore it), the hover bob the item plays once it lands, and a model that turns
// slowly so it catches the eye.
template <class Item>
GameObject* Base(GameObject& root) {
    root.layer = engine::LayerMask::NameToLayer("Ignore Raycast");
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = glm::vec3(0.4f);
    box->isTrigger = true;
    auto* bob = root.AddComponent<engine::TweenPosition>();
    bob->style = engine::UITweener::Style::PingPong;
    bob->method = engine::UITweener::Method::EaseInOut;
    bob->duration = 0.8f;
    bob->SetEnabled(false);
    root.AddComponent<Item>();
    GameObject* model = kit::Child(root, "Model");
    auto* spin = model->AddComponent<engine::TweenRotation>();
    spin->from = glm::vec3(0.0f);
    spin->to = {0.0f, 360.0f, 0.0f};
    spin->style = engine::UITweener::Style::Loop;
    spin->duration = 2.0f;
    return model;
}

// A violet crystal.
engine::Prefab::Builder Bonus() {
    auto gem = engine::Mesh::Sphere(0.2f, 4, 2);
    auto look = Look("ItemBonus", {0.62f, 0.35f, 1.0f, 1.0f}, {0.3f, 0.12f, 0.55f});
    return [gem, look](GameObject& root) {
        GameObject* stone = kit::Child(*Base<game::ItemBonus>(root), "Stone");
        stone->transform()->localScale = {1.0f, 1.6f, 1.0f};
        kit::Draw(*stone, gem, look);
    };
}

// A gold coin on its edge.
engine::Prefab::Builder Gold() {
    auto coin = engine::Mesh::Cylinder(0.2f, 0.05f, 12);
    auto rim = engine::Mesh::Cylinder(0.12f, 0.06f, 12);
    auto gold = Look("ItemGold", {1.0f, 0.8f, 0.2f, 1.0f}, {0.35f, 0.25f, 0.0f});
    auto mark = Look("ItemGoldMark", {0.85f, 0.6f, 0.1f, 1.0f}, {0.2f, 0.12f, 0.0f});
    return [=](GameObject& root) {
        GameObject* face = kit::Child(*Base<game::ItemGold>(root), "Coin");
        face->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        kit::Draw(*face, coin, gold);
        kit::Draw(*kit::Child(*face, "Mark"), rim, mark);
    };
}

// An olive ammunition box with three brass rounds standing on it.
engine::Prefab::Builder Ammo() {
    auto crate = engine::Mesh::Box({0.34f, 0.2f, 0.22f});
    auto round = engine::Mesh::Cylinder(0.035f, 0.16f, 8);
    auto tip = engine::Mesh::Cone(0.035f, 0.06f, 8);
    auto olive = Look("ItemAmmoBox", {0.38f, 0.45f, 0.2f, 1.0f}, {0.05f, 0.07f, 0.02f});
    auto brass = Look("ItemAmmoRound", {0.95f, 0.75f, 0.3f, 1.0f}, {0.25f, 0.18f, 0.05f});
    return [=](GameObject& root) {
        GameObject* model = Base<game::ItemAmmo>(root);
        kit::Draw(*kit::Child(*model, "Box"), crate, olive);
        for (int i = 0; i < 3; ++i) {
            GameObject* r = kit::Child(*model, "Round", {-0.09f + 0.09f * float(i), 0.18f, 0.0f});
            kit::Draw(*r, round, brass);
            kit::Draw(*kit::Child(*r, "Tip", {0.0f, 0.08f, 0.0f}), tip, brass);
        }
    };
}

// A white case with a red cross on both faces.
engine::Prefab::Builder MedKit() {
    auto box = engine::Mesh::Box({0.36f, 0.26f, 0.16f});
    auto bar = engine::Mesh::Box({0.18f, 0.05f, 0.17f});
    auto white = Look("ItemMedKit", {0.95f, 0.95f, 0.93f, 1.0f}, {0.15f, 0.15f, 0.15f});
    auto red = Look("ItemMedKitCross", {0.9f, 0.1f, 0.1f, 1.0f}, {0.4f, 0.02f, 0.02f});
    return [=](GameObject& root) {
        GameObject* model = Base<game::ItemMedKit>(root);
        kit::Draw(*kit::Child(*model, "Case"), box, white);
        kit::Draw(*kit::Child(*model, "CrossH"), bar, red);
        GameObject* v = kit::Child(*model, "CrossV");
        v->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        kit::Draw(*v, bar, red);
    };
}

}  // namespace

void RegisterItemTemplates() {
    // Meshes and looks are made once, when an item is first loaded, and shared by every copy.
    kit::TemplateOnLoad("Effects/TraceItemBonus", Bonus);
    kit::TemplateOnLoad("Effects/TraceItemGold", Gold);
    kit::TemplateOnLoad("Effects/TraceItemAmmo", Ammo);
    kit::TemplateOnLoad("Effects/TraceItemMedKit", MedKit);
}

}  // namespace content
