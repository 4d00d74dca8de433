#pragma once
#include <vector>

#include "content/templates/ItemTemplates.h"
#include "content/weapons/WeaponFolders.h"
#include "content/weapons/WeaponView.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/controls/FPSCamera.h"
#include "game/data/DataTable.h"
#include "game/flow/Stage.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/UserInfo.h"
#include "game/common/DamageObject.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "tests/game/units/MonsterFixture.h"

namespace weapon_test {

// The stage battle manager, recording every hit the weapon reports before handing it on.
class RecordingBattle : public game::PVEBattleManager {
public:
    struct Hit {
        int unit;
        int damage;
        game::GameUnit::eDamageArea area;
    };
    std::vector<Hit> hits;
    void SetDamage(DamageInfo& info) override {
        hits.push_back({info.hitUnitId, info.damage, info.hitAreaType});
        PVEBattleManager::SetDamage(info);
    }
};

// A unit standing in the line of fire: one box collider per body part on the "Enemy" layer.
class Target : public game::GameUnit {
public:
    void SetRemoteDamage(std::string_view, int, eDamageArea) override {}
    void SetRemoteRangeDamage(std::string_view, int, eDamageArea) override {}
    void SetRangeDamage(std::string_view, int, eDamageArea, float) override {}
};

// The monster arena with the player's camera at the origin looking along +Z, the real weapon
// view under it loaded with the shipped weapon folders, the stage battle manager, the monster
// manager with its item pools and the HUD's counters. Shots go exactly through the screen
// centre unless a test gives the spread back.
class WeaponTest : public monster_test::MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        game::DataTable::Clear();
        game::UserInfo::ResetInstanceForTest();
        content::weapons::RegisterWeaponFolders();
        content::RegisterItemTemplates();

        camera = engine::GameObject::Create("FPSCamera");
        camera->tag = "MainCamera";
        camera->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<game::FPSCamera>();
        // Shots go where a test aims them: no aim assist turning the view toward a monster.
        game::FPSCamera::magneticWeight = 0.0f;
        engine::GameObject* view = engine::GameObject::Create("WeaponView", camera->transform());
        content::weapons::BuildWeaponView(*view);
        weapon = view->GetComponent<game::CharacterWeapon>();
        animator = view->GetComponent<engine::Animator>();

        battle = engine::GameObject::Create("PVEBattleManager")->AddComponent<RecordingBattle>();
        battle->SetLocalSession(-1);
        battle->SetLocalPlayer(player->gameObject());
        battle->onPlaying = true;
        hud = engine::GameObject::Create("HUD")->AddComponent<game::InGameUIBase>();
        battle->inGameUIBase = hud;
        monsters = engine::GameObject::Create("_MonsterManager")->AddComponent<game::MonsterManager>();
        battle->monsterManager = monsters;
        monsters->battleManager = battle;
        monsters->StartRoutine(monsters->InitItemPool(false));
        Step();
    }

    // Loads the main weapon `code` with the fist and the rocket, resets and waits until the
    // weapon is drawn and idle.
    void Equip(const char* code) {
        weapon->isLocalPlayer = true;
        weapon->StartRoutine(weapon->InitWeapons(code, "Near_Fist"));
        RunFor(1.0);
        weapon->gameObject()->BroadcastMessage("Reset");
        RunFor(1.0);
        weapon->accuracyRate = 0.0f;
    }

    game::CharacterWeaponData& Current() { return *weapon->GetCurrentWeapon(); }

    // A target part at `at`; the unit is created on first use of `unit`.
    engine::GameObject* Part(game::GameUnit* unit, glm::vec3 at, game::DamageObject::Part part, float weight = 1.0f,
                             glm::vec3 size = glm::vec3(0.6f)) {
        engine::GameObject* go = engine::GameObject::Create("Part", unit->transform());
        go->layer = engine::LayerMask::NameToLayer("Enemy");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = size;
        auto* marker = go->AddComponent<game::DamageObject>();
        marker->part = part;
        marker->damageWeight = weight;
        return go;
    }
    Target* NewTarget(int id) {
        engine::GameObject* go = engine::GameObject::Create("Target");
        go->layer = engine::LayerMask::NameToLayer("Enemy");
        auto* t = go->AddComponent<Target>();
        t->unitId = id;
        t->SetupHealth(1000);
        return t;
    }
    // A monster of the table row `code` standing at `at`, on the field for the battle manager.
    game::Monster* FieldMonster(const char* code, glm::vec3 at, int id) {
        game::Monster* m = Spawn(Build(), code, at, id);
        monsters->monsterObjectListInStage.push_back(m);
        RunFor(0.6);  // out of the ground
        return m;
    }
    int ItemsOut() const {
        std::vector<game::ItemBase*> out;
        monsters->GetComponentsInChildren(out, false);  // the idle ones wait inactive
        return int(out.size());
    }
    // One shot through the fire button, as the HUD presses and releases it.
    void Shoot() {
        weapon->SetFireBegin();
        Step();
        weapon->SetFireEnd();
        Step();
    }

    engine::GameObject* camera = nullptr;
    game::CharacterWeapon* weapon = nullptr;
    engine::Animator* animator = nullptr;
    RecordingBattle* battle = nullptr;
    game::InGameUIBase* hud = nullptr;
    game::MonsterManager* monsters = nullptr;
};

}  // namespace weapon_test
