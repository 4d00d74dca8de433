/*
 * Sets up a small battle for tests that need a live player, weapon and manager. SetUp first resets
 * state shared between tests, then builds the player with its camera and weapon view below it, and
 * last hands the player to the manager and marks the battle as playing. Derived tests reach these
 * objects through raw pointers, which are null until SetUp has run.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/data/DataTable.h"
#include "game/flow/Stage.h"
#include "game/persistence/UserInfo.h"
#include "game/units/Player.h"
#include "game/weapons/CharacterWeapon.h"
#include "tests/support/EngineTest.h"

namespace battle_test {

// A playing stage battle manager and the player with its camera at eye height, on
// the manual clock; no scene around them.
class BattleFieldTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::DataTable::Clear();
        game::UserInfo::ResetInstanceForTest();
        engine::Time::timeScale = 1.0f;

        playerObject = engine::GameObject::Create("Player");
        player = playerObject->AddComponent<game::Player>();
        player->SetupHealth(100);
        // The same id that SetLocalSession gets below, so the player counts as the local one.
        player->unitId = -1;
        camera = engine::GameObject::Create("FPSCamera", playerObject->transform());
        camera->transform()->localPosition = {0.0f, 1.6f, 0.0f};
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        weapon = engine::GameObject::Create("WeaponView", camera->transform())->AddComponent<game::CharacterWeapon>();
        weapon->equippedWeaponCodes[0] = "AR_A01";
        engine::GameObject::Create("Import", playerObject->transform())->transform()->localPosition = {0, 1.2f, 0};

        bm = engine::GameObject::Create("PVEBattleManager")->AddComponent<game::PVEBattleManager>();
        bm->SetLocalSession(-1);
        bm->SetLocalPlayer(playerObject);
        bm->onPlaying = true;
    }
    // The tables are cleared after the base teardown, so whatever runs during it can still read
    // them. The current stage row is static and would otherwise carry over into the next test.
    void TearDown() override {
        EngineTest::TearDown();
        game::DataTable::Clear();
        game::Stage::nowStageRow = nullptr;
    }

    engine::GameObject* playerObject = nullptr;
    game::Player* player = nullptr;
    engine::GameObject* camera = nullptr;
    game::CharacterWeapon* weapon = nullptr;
    game::PVEBattleManager* bm = nullptr;
};

}  // namespace battle_test
