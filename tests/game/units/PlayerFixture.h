/*
 * Builds a small stage in play for tests of the player: a floor, the player from its prefab and a
 * battle manager that knows it. SetUp first resets the state shared across the process, then
 * registers the content, and only then creates the objects that need both. Derived fixtures call
 * this SetUp before their own, then add solids and monsters and advance time in steps. The members
 * point at the parts that tests drive or inspect.
 */
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/RegisterAll.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/PVEBattleManager.h"
#include "game/common/SlowMotion.h"
#include "game/flow/Stage.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"
#include "game/units/Monster.h"
#include "game/units/Player.h"
#include "tests/game/battle/SlowMotionFixture.h"
#include "tests/support/EngineTest.h"

namespace player_test {

using engine::GameObject;

// Counts the contacts that reach the player's behaviours, by the other object's name.
class ContactProbe : public engine::Behaviour {
public:
    // In order of arrival; touching the same object again adds its name again.
    std::vector<std::string> contacts;
    void OnCollisionEnter(engine::Collision& c) override { contacts.push_back(c.gameObject->name); }
};

// The player as the run builds it, standing on a floor of the level, with the stage battle
// manager of a stage in play.
class PlayerFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // These instances outlive a single test. Without the reset, a setting such as useAutoKick
        // = false would carry over into the next one.
        game::UserInfo::ResetInstanceForTest();
        game::BalanceManager::ResetInstanceForTest();
        // Has to follow the reset above, which would discard the speed.
        game::BalanceManager::instance().SetPlayerMoveSpeed(1.0f, 1.0f);
        engine::Time::timeScale = 1.0f;
        game::Stage::Setup(1);
        // Must precede the prefab load below, which finds the player by its path.
        content::RegisterAll();
        slowMotion = battle_test::MakeSlowMotion();
        bm = GameObject::Create("PVEBattleManager")->AddComponent<game::PVEBattleManager>();
        bm->Reset();
        // One unit thick and centred at y = -0.5, so its top lies at y = 0. The player starts 0.05
        // above it and needs a few steps to settle.
        Solid("floor", {0, -0.5f, 0}, {40, 1, 40});
        root = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Player")->Instantiate();
        root->name = "Player";
        root->transform()->SetPosition({0, 0.05f, 0});
        player = root->GetComponent<game::Player>();
        // Monsters get ids from 0 upward, so -1 cannot clash with one.
        player->unitId = -1;
        player->SetupHealth(100);
        body = root->GetComponent<engine::Rigidbody>();
        legs = root->transform()->Find("legTrans")->GetComponent<engine::Animator>();
        probe = root->AddComponent<ContactProbe>();
        bm->SetLocalPlayer(root);
        bm->StartPlay(nullptr);
        // Set after StartPlay, so the flag is true whatever that call leaves in it.
        bm->onPlaying = true;
    }
    void TearDown() override {
        // The time scale is global, and a test may end in the middle of slow motion.
        engine::Time::timeScale = 1.0f;
        EngineTest::TearDown();
    }

    // `at` is the middle of the box, not its base.
    GameObject* Solid(const char* name, glm::vec3 at, glm::vec3 size) {
        auto* go = GameObject::Create(name);
        go->layer = engine::LayerMask::NameToLayer("Level");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    // A monster standing on the floor; its body is one collider on a child, as in the templates.
    game::Monster* MakeMonster(glm::vec3 at, int hp, int shieldPoints = 0) {
        auto* go = GameObject::Create("monster");
        go->layer = engine::LayerMask::NameToLayer("Enemy");
        go->transform()->SetPosition(at);
        auto* bodyObject = GameObject::Create("Body");
        // The collider sits on the child, so the child needs the enemy layer itself for
        // layer-filtered queries to find it.
        bodyObject->layer = go->layer;
        bodyObject->transform()->SetParent(go->transform(), false);
        // Half the height of 1.8, so the body reaches from the monster's feet at `at` up to 1.8.
        bodyObject->transform()->localPosition = {0, 0.9f, 0};
        bodyObject->AddComponent<engine::BoxCollider>()->size = {0.8f, 1.8f, 0.8f};
        auto* monster = go->AddComponent<game::Monster>();
        monster->bodyNode = bodyObject->transform();
        monster->unitId = nextMonsterId++;
        // An hp of 0 gives a monster that is dead from the start.
        monster->SetupHealth(hp);
        monster->SetupShield(shieldPoints);
        return monster;
    }
    std::string LegState() const { return legs->GetCurrentAnimatorStateInfo(0).shortName(); }
    // Steps until the player has landed from a physics jump or four seconds have passed.
    void UntilLanded() {
        // 200 steps of 0.02 s make the four seconds. Running out is not reported, so a test that
        // depends on the landing should check onJump afterwards.
        for (int i = 0; i < 200 && player->onJump; ++i) Step(0.02);
    }

    game::SlowMotion* slowMotion = nullptr;
    game::PVEBattleManager* bm = nullptr;
    GameObject* root = nullptr;
    game::Player* player = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* legs = nullptr;
    ContactProbe* probe = nullptr;
    int nextMonsterId = 0;
};

}  // namespace player_test
