/*
 * Sets up a small battle scene in code, so monster behaviour can be tested frame by frame without
 * a shipped level or model. Constructing the arena lays out the scene and registers the player
 * with the battle manager; Build then assembles a monster from components, and Spawn arms it from
 * a data table row and puts it on the manager's list. The controller text above the classes
 * decides which state a monster may enter and when its clip events fire, while the message log
 * sits on the monster's own object and counts what it announces. Build has to come before Spawn,
 * and both need the engine that was running when the arena was made.
 */
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "game/units/ThrowWeaponPool.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableMonster.h"
#include "game/common/DamageObject.h"
#include "game/units/Monster.h"
#include "game/units/MonsterThrowWeapon.h"
#include "tests/game/battle/SlowMotionFixture.h"
#include "tests/support/RecordingBattleManager.h"

namespace monster_test {

// The parameters and states a monster relies on, with clips whose curves drive "Move" and
// "Attacking": walking moves at full speed, the attack pose holds "Attacking" at 1 until its
// strike frame at 0.5 s and lets go at 0.9 s (a swing is not abandoned before), the death calls
// Hide near its end. Hits do not interrupt the rise out of the ground.
inline const char* kControllerJson = R"({
  "type": "AnimatorController",
  "parameters": [
    {"name": "DirectionX", "type": "float"}, {"name": "Move", "type": "float"},
    {"name": "Attacking", "type": "float"}, {"name": "StateDie", "type": "float"},
    {"name": "Reset", "type": "trigger"}, {"name": "ReqHit", "type": "trigger"},
    {"name": "ReqShortGroggy", "type": "trigger"}, {"name": "ReqHitGroggy", "type": "trigger"},
    {"name": "ReqShieldUp", "type": "trigger"}, {"name": "ReqDie", "type": "trigger"},
    {"name": "ReqAttack", "type": "trigger"}, {"name": "ReqMove", "type": "trigger"},
    {"name": "ReqStop", "type": "trigger"}, {"name": "ReqStopLv", "type": "trigger"}
  ],
  "clips": {
    "Spawn": {"length": 0.5, "curves": [{"property": "Move", "keys": [[0, 0], [0.5, 0]]},
                                        {"property": "Attacking", "keys": [[0, 0], [0.5, 0]]}]},
    "Walk": {"length": 1.0, "loop": true, "curves": [{"property": "Move", "keys": [[0, 1], [1, 1]]},
                                                    {"property": "Attacking", "keys": [[0, 0], [1, 0]]}]},
    "Attack": {"length": 1.0,
               "curves": [{"property": "Move", "keys": [[0, 0], [1, 0]]},
                          {"property": "Attacking", "keys": [[0, 1], [0.8, 1], [0.9, 0], [1, 0]]}],
               "events": [{"time": 0.5, "function": "Attack"}]},
    "Hit": {"length": 0.3, "curves": [{"property": "Move", "keys": [[0, 0], [0.3, 0]]},
                                      {"property": "Attacking", "keys": [[0, 0], [0.3, 0]]}]},
    "ShieldUp": {"length": 0.5, "events": [{"time": 0.4, "function": "ShieldUp"}]},
    "Die": {"length": 1.0, "curves": [{"property": "Move", "keys": [[0, 0], [1, 0]]}],
            "events": [{"time": 0.95, "function": "Hide"}]},
    "StopLv02": {"length": 1.0, "loop": true}
  },
  "layers": [{
    "name": "Base", "defaultState": "Spawn",
    "states": [
      {"name": "Spawn", "clip": "Spawn"}, {"name": "Walk", "clip": "Walk"}, {"name": "Attack", "clip": "Attack"},
      {"name": "Hit", "clip": "Hit"}, {"name": "Groggy", "clip": "Hit"}, {"name": "ShieldUp", "clip": "ShieldUp"},
      {"name": "Die", "clip": "Die"}, {"name": "StopLv02", "clip": "StopLv02"}
    ],
    "transitions": [
      {"from": "Any", "to": "Die", "conditions": [{"parameter": "ReqDie"}]},
      {"from": "Any", "to": "Spawn", "canTransitionToSelf": true, "conditions": [{"parameter": "Reset"}]},
      {"from": "Any", "to": "StopLv02", "conditions": [{"parameter": "ReqStopLv"}]},
      {"from": "Walk", "to": "Groggy", "conditions": [{"parameter": "ReqHitGroggy"}]},
      {"from": "Walk", "to": "Groggy", "conditions": [{"parameter": "ReqShortGroggy"}]},
      {"from": "Walk", "to": "Hit", "conditions": [{"parameter": "ReqHit"}]},
      {"from": "Attack", "to": "Groggy", "conditions": [{"parameter": "ReqHitGroggy"}]},
      {"from": "Attack", "to": "Groggy", "conditions": [{"parameter": "ReqShortGroggy"}]},
      {"from": "Attack", "to": "Hit", "conditions": [{"parameter": "ReqHit"}]},
      {"from": "Hit", "to": "Groggy", "conditions": [{"parameter": "ReqHitGroggy"}]},
      {"from": "Hit", "to": "Groggy", "conditions": [{"parameter": "ReqShortGroggy"}]},
      {"from": "Hit", "to": "Hit", "conditions": [{"parameter": "ReqHit"}]},
      {"from": "Walk", "to": "ShieldUp", "conditions": [{"parameter": "ReqShieldUp"}]},
      {"from": "Groggy", "to": "ShieldUp", "conditions": [{"parameter": "ReqShieldUp"}]},
      {"from": "Spawn", "to": "Walk", "exitTime": 1.0},
      {"from": "Walk", "to": "Attack", "conditions": [{"parameter": "ReqAttack"}]},
      {"from": "Attack", "to": "Walk", "conditions": [{"parameter": "ReqMove"},
                                                      {"parameter": "Attacking", "mode": "less", "threshold": 0.5}]},
      {"from": "Attack", "to": "Walk", "exitTime": 1.0},
      {"from": "Hit", "to": "Walk", "exitTime": 1.0},
      {"from": "Groggy", "to": "Walk", "exitTime": 1.0},
      {"from": "ShieldUp", "to": "Walk", "exitTime": 1.0}
    ]
  }]
})";

// Counts the messages the monster sends to its own components.
class MessageLog : public engine::Behaviour {
public:
    // Plain running totals that are never cleared here, so a test that respawns a monster should
    // compare against the value it read before.
    int damage = 0, respawn = 0, attack = 0;
    // Keeps the flag of each OnDead in order of arrival: the size tells how often death was
    // announced, so a doubled message shows up as a second entry.
    std::vector<bool> dead;
    MessageLog() { wantsUpdate_ = false; }
    void OnDamage() { ++damage; }
    void OnRespawn() { ++respawn; }
    void OnAttack() { ++attack; }
    void OnDead(bool head) { dead.push_back(head); }
    const engine::MessageTable* Messages() const override {
        // Built on the first call and shared by all logs. Being static, it outlives the call,
        // which keeps the returned pointer valid. A handler added to this class also needs an
        // entry here under the name the sender uses.
        static const auto table = engine::MessageTable::Of<MessageLog>({
            {"OnDamage", &MessageLog::OnDamage},
            {"OnRespawn", &MessageLog::OnRespawn},
            {"OnAttack", &MessageLog::OnAttack},
            {"OnDead", &MessageLog::OnDead},
        });
        return &table;
    }
};

// A flat arena ("ground" on the "Level" layer), a player standing at the origin, the stage
// battle manager with its monster manager, slow motion and the projectile pool; monsters built
// the way the templates build them, armed the way the spawner arms them and on the field for
// the battle manager. Needs a running engine.
class MonsterArena {
public:
    // Equal to the default frame length of EngineTest::Step, so one default frame and one fixed
    // step cover the same span of time.
    MonsterArena() {
        engine::Time::fixedDeltaTime = 1.0f / 60.0f;
        // Parsed anew for each arena; malformed text throws here, before any object exists. In
        // these clips the ReqMove way out of Attack opens only between 0.8 s and 0.9 s, where the
        // "Attacking" curve falls from 1 to 0 and passes the 0.5 threshold. Without ReqMove the
        // state runs to its exit time at 1.0 s.
        controller = engine::AnimatorController::FromJson(nlohmann::json::parse(kControllerJson), "TestMonster");
        bm = engine::GameObject::Create("PVEBattleManager")->AddComponent<battle_test::RecordingBattleManager>();
        bm->Reset();
        slow = battle_test::MakeSlowMotion();
        engine::GameObject::Create("ThrowWeaponPool")->AddComponent<game::ThrowWeaponPool>();

        engine::GameObject* ground = engine::GameObject::Create("ground");
        ground->layer = engine::LayerMask::NameToLayer("Level");
        // The box is 1 high and centred at -0.5, so its top face lies at y = 0, the height
        // monsters and player stand on. It reaches 100 units from the origin along x and z, which
        // still covers the place at z = 50 where Build parks new monsters.
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};

        engine::GameObject* p = engine::GameObject::Create("Player");
        p->tag = "Player";
        p->layer = engine::LayerMask::NameToLayer("Player");
        // Half the box height of 2, which puts the player's feet at y = 0 on the ground and the
        // top at y = 2.
        p->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        p->AddComponent<engine::BoxCollider>()->size = {1.0f, 2.0f, 1.0f};
        player = p->AddComponent<battle_test::TestPlayer>();
        // Must be set before Field below, which reads it as the local session id. It also stays
        // apart from the monsters' default id of 7.
        player->unitId = -1;
        player->SetupHealth(1000);
        throwTarget = engine::GameObject::Create("Import", p->transform())->transform();
        // Relative to the player, whose centre is at y = 1, so the aim point starts at y = 1.5 and
        // follows the player when it moves.
        throwTarget->localPosition = {0.0f, 0.5f, 0.0f};
        // Comes last because Field looks up the unit component on the object; without one it would
        // skip the session id. It also creates the monster manager that OnField fills later.
        bm->Field(p);
    }

    // Throws with the code in the message when no row matches, so a mistyped code is reported by
    // name instead of ending in a null dereference. The result refers to the table's own row and
    // is not a copy.
    static const game::DataTableMonster::Row& Row(std::string_view code) {
        auto* table = game::DataTable::GetTable<game::DataTableMonster>();
        const auto* row = table->GetRow<game::DataTableMonster::Row>("code", code);
        if (!row) throw std::runtime_error("no monster row " + std::string(code));
        return *row;
    }

    // State machine, capsule mover, a body and a head collider with their part markers, the
    // three nodes, and a log of the messages the monster sends to its own components.
    template <class M = game::Monster>
    M* Build(game::Monster::AttackType type = game::Monster::AttackType::Close) {
        // Declared first so that it is destroyed last: the scope covers the whole assembly, down
        // to the nodes and the attack prefab assigned at the end.
        engine::BuildScope build;
        engine::GameObject* go = engine::GameObject::Create("Monster");
        go->layer = engine::LayerMask::NameToLayer("Enemy");
        go->transform()->SetPosition({0.0f, 0.0f, 50.0f});  // far off until respawned
        go->AddComponent<engine::Animator>()->SetController(controller);
        auto* cc = go->AddComponent<engine::CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        // Half the height, so the capsule runs from y = 0 to y = 1.8 and the object's origin is at
        // the feet. The position given to Spawn is therefore a point on the ground.
        cc->center = {0.0f, 0.9f, 0.0f};
        auto part = [&](const char* name, glm::vec3 at, game::DamageObject::Part kind) {
            engine::GameObject* c = engine::GameObject::Create(name, go->transform());
            // Children get the monster's layer explicitly, so a query filtered to "Enemy" can find
            // the body and head as well as the root.
            c->layer = go->layer;
            c->transform()->localPosition = at;
            c->AddComponent<engine::SphereCollider>()->radius = 0.3f;
            c->AddComponent<game::DamageObject>()->part = kind;
            return c->transform();
        };
        part("Body", {0.0f, 1.0f, 0.0f}, game::DamageObject::Part::Body);
        // With a radius of 0.3 the body sphere spans y = 0.7 to 1.3 and the head sphere 1.4 to
        // 2.0. They do not overlap, so a point belongs to one part at most. The head's transform
        // is kept because it also serves as headNode.
        engine::Transform* head = part("Head", {0.0f, 1.7f, 0.0f}, game::DamageObject::Part::Head);
        auto node = [&](const char* name, glm::vec3 at) {
            engine::Transform* t = engine::GameObject::Create(name, go->transform())->transform();
            t->localPosition = at;
            return t;
        };
        // Replaces the log of the monster built before; a test with several monsters has to save
        // this pointer after each Build.
        log = go->AddComponent<MessageLog>();
        M* m = go->AddComponent<M>();
        m->attackType = type;
        m->fireNode = node("fireNode", {0.0f, 1.2f, 0.6f});
        m->bodyNode = node("bodyNode", {0.0f, 1.0f, 0.0f});
        m->headNode = head;
        // Close fighters keep whatever attackPrefab they start with; other attack types share the
        // arena's one spear prefab.
        if (type != game::Monster::AttackType::Close) m->attackPrefab = SpearPrefab();
        return m;
    }

    // Arms a monster from its row the way the spawner does and respawns it at `at`.
    template <class M>
    M* Spawn(M* m, std::string_view code, glm::vec3 at, int unitId = 7) {
        const auto& row = Row(code);
        // Comes first so that a monster switched off since its last use can be spawned again with
        // the same call.
        m->gameObject()->SetActive(true);
        m->code = row.code();
        m->moveSpeed = row.speed();
        m->damage = row.damage();
        m->SetupHealth(row.health());
        // The row gives the shield as a fraction of health, and the cast drops the remainder: 150
        // health with 0.25 would give 37, not 37.5. A monster without useShield gets 0 whatever
        // the row says, so a test that changes the flag must do it before Spawn.
        m->SetupShield(m->useShield ? static_cast<int>(row.health() * row.shield()) : 0);
        m->attackDistance = row.attack_distance();
        // The battle manager finds monsters by this id, so give each one a different value when
        // several are on the field.
        m->unitId = unitId;
        m->SetNickName(row.code());
        m->SetTarget(player->transform(), nullptr);
        m->SetAttackTarget(player, throwTarget);
        // Runs after stats, id and targets are in place, so the respawn starts from the new values
        // and not those of an earlier life. OnField then skips a monster already listed, so
        // spawning the same one twice leaves a single entry.
        m->Respawn(at, row);
        bm->OnField(m);
        return m;
    }

    // A spear: a small trigger on its own object, flying straight.
    std::shared_ptr<engine::Prefab> SpearPrefab() {
        // Made on first use and then reused. The builder captures nothing from the arena, so
        // copies of the shared pointer remain usable on their own.
        if (!spear)
            spear = std::make_shared<engine::Prefab>("Spear", [](engine::GameObject& root) {
                root.AddComponent<engine::SphereCollider>()->radius = 0.2f;
                root.GetComponent<engine::SphereCollider>()->isTrigger = true;
                root.AddComponent<game::MonsterThrowWeapon>();
            });
        return spear;
    }

    std::shared_ptr<engine::AnimatorController> controller;
    std::shared_ptr<engine::Prefab> spear;
    // The arena does not delete what these raw pointers refer to; use them only while the engine's
    // objects exist. The constructor fills them all except log, which stays null until the first
    // Build.
    battle_test::RecordingBattleManager* bm = nullptr;
    game::SlowMotion* slow = nullptr;
    battle_test::TestPlayer* player = nullptr;
    engine::Transform* throwTarget = nullptr;
    MessageLog* log = nullptr;  // of the monster built last
};

}  // namespace monster_test
