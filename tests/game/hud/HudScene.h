#pragma once
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "content/templates/HudTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/hud/UIAttackPoint.h"
#include "game/hud/UIEnemyRadar.h"
#include "game/hud/UIMonsterStatusBar.h"
#include "game/units/Monster.h"
#include "game/battle/PVEBattleManager.h"

namespace hud_test {

// The HUD's monster widgets on their shipped templates, a camera at the origin looking down +Z,
// a playing battle manager, and inert monsters (their own behaviour switched off) to point at.
struct HudScene {
    engine::Camera* camera = nullptr;
    game::PVEBattleManager* bm = nullptr;
    game::UIAttackPoint* attackPoint = nullptr;
    game::UIEnemyRadar* radar = nullptr;
    game::UIMonsterStatusBar* bars = nullptr;
    std::vector<game::Monster*> monsters;

    void Build(int maxMonsters) {
        content::RegisterHudTemplates();
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<engine::Camera>();
        bm = engine::GameObject::Create("BattleManager")->AddComponent<game::PVEBattleManager>();
        bm->onPlaying = true;
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>()->activeHeight = 720;
        root->AddComponent<engine::UIPanel>();  // the widgets are laid out and drawn
        auto child = [root](const char* name) { return engine::GameObject::Create(name, root->transform()); };
        attackPoint = child("AttackPoint")->AddComponent<game::UIAttackPoint>();
        radar = child("EnemyRadar")->AddComponent<game::UIEnemyRadar>();
        bars = child("MonsterStatusBar")->AddComponent<game::UIMonsterStatusBar>();
        radar->Setup(cam->transform(), maxMonsters);
        bars->Setup(cam->transform(), maxMonsters);
    }

    game::Monster* AddMonster(glm::vec3 at, int health = 100, int shield = 0) {
        engine::GameObject* go = engine::GameObject::Create("Monster");
        go->transform()->SetPosition(at);
        auto* m = go->AddComponent<game::Monster>();
        m->SetEnabled(false);
        m->bodyNode = engine::GameObject::Create("Body", go->transform())->transform();
        m->bodyNode->localPosition = {0.0f, 1.0f, 0.0f};
        m->headNode = engine::GameObject::Create("Head", go->transform())->transform();
        m->headNode->localPosition = {0.0f, 1.8f, 0.0f};
        m->SetupHealth(health);
        m->SetupShield(shield);
        monsters.push_back(m);
        return m;
    }

    // A monster on the ground `distance` away, `degrees` clockwise of the view seen from above
    // (the camera's eye is at the body's height).
    static glm::vec3 Around(float distance, float degrees) {
        const float r = glm::radians(degrees);
        return {distance * std::sin(r), -1.0f, distance * std::cos(r)};
    }

    void Register(game::Monster* m) {
        radar->SetRadar(m);
        bars->SetItem(m);
    }
};

}  // namespace hud_test
