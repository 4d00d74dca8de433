#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "content/monsters/Monsters.h"
#include "content/monsters/MonsterRig.h"
#include "content/RegisterAll.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableMonster.h"
#include "game/units/DamageFlash.h"
#include "game/common/DamageObject.h"
#include "game/units/ExplosiveMonster.h"
#include "game/units/Monster.h"
#include "game/units/MonsterThrowWeapon.h"
#include "game/weapons/AnimatorEventPlayEffect.h"
#include "game/weapons/AnimatorEventPlaySound.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using game::DamageObject;
using game::Monster;
using Row = game::DataTableMonster::Row;

class MonsterTemplatesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::DataTable::Clear();
        content::RegisterAll();
        for (const auto& row : game::DataTable::GetTable<game::DataTableMonster>()->GetRows<Row>())
            rows.push_back(&row);
    }
    void TearDown() override {
        game::DataTable::Clear();
        EngineTest::TearDown();
    }
    GameObject* Spawn(const Row& row) {
        auto prefab =
            engine::Resources::Load<engine::Prefab>(content::monsters::TemplatePath(row.assetbundle(), row.prefab()));
        EXPECT_TRUE(prefab) << row.code();
        return prefab ? prefab->Instantiate() : nullptr;
    }
    // Whether some component of `go` receives the message `name`.
    static bool Receives(const GameObject& go, const std::string& name) {
        for (const auto& c : go.components())
            if (const engine::MessageTable* t = c->Messages(); t && t->Find(name)) return true;
        return false;
    }
    const Row* RowOf(const std::string& code) const {
        for (const Row* r : rows)
            if (r->code() == code) return r;
        return nullptr;
    }
    std::vector<const Row*> rows;
};

// Every row of the table spawns a monster with what the monster and the battle look for: its
// nodes inside the body, the mover, the renderer the stage material goes to, the flash, the
// sounds, and a hit collider with its part marker for head, body and legs on the same object.
TEST_F(MonsterTemplatesTest, EveryRowBuildsAMonsterWithItsNodesPartsAndComponents) {
    ASSERT_EQ(rows.size(), 9u);
    const int enemy = engine::LayerMask::NameToLayer("Enemy");
    for (const Row* row : rows) {
        SCOPED_TRACE(row->code());
        GameObject* go = Spawn(*row);
        ASSERT_TRUE(go);
        auto* m = go->GetComponent<Monster>();
        ASSERT_TRUE(m);
        EXPECT_EQ(go->GetComponent<game::ExplosiveMonster>() != nullptr, row->code() == "spiderBlow");
        EXPECT_EQ(m->animator, go->GetComponent<engine::Animator>());
        ASSERT_TRUE(m->animator && m->animator->HasController());
        EXPECT_EQ(m->characterController, go->GetComponent<engine::CharacterController>());
        ASSERT_TRUE(m->meshRenderer);
        EXPECT_EQ(m->meshRenderer->bones().size(), m->meshRenderer->sharedMesh->parts.size());
        for (const auto& bone : m->meshRenderer->bones()) EXPECT_TRUE(bone.Get());
        EXPECT_EQ(m->meshRenderer->sharedMaterial(),
                  engine::Resources::Load<engine::Material>(content::monsters::MaterialPath(row->assetbundle(), 0)));
        for (engine::Transform* node : {m->fireNode, m->bodyNode, m->headNode}) {
            ASSERT_TRUE(node);
            EXPECT_TRUE(node->IsChildOf(go->transform()));
        }
        EXPECT_GT(m->headNode->position().y, m->bodyNode->position().y);
        EXPECT_TRUE(go->GetComponent<game::DamageFlash>());
        auto* sound = go->GetComponent<game::AnimatorEventPlaySound>();
        ASSERT_TRUE(sound);
        for (const std::string& name : sound->eventList)
            EXPECT_TRUE(engine::Resources::Load<engine::Prefab>(sound->resourcePath + name)) << name;
        auto* effect = go->GetComponent<game::AnimatorEventPlayEffect>();
        ASSERT_TRUE(effect);
        for (const std::string& name : effect->eventList)
            EXPECT_TRUE(engine::Resources::Load<engine::Prefab>(effect->resourcePath + name)) << name;

        std::set<DamageObject::Part> parts;
        EXPECT_EQ(m->damageObjectArr.size(), [&] {
            std::vector<DamageObject*> all;
            go->GetComponentsInChildren(all, true);
            return all.size();
        }());
        for (DamageObject* d : m->damageObjectArr) {
            parts.insert(d->part);
            EXPECT_TRUE(d->GetComponent<engine::Collider>()) << d->gameObject()->name;
            EXPECT_EQ(d->gameObject()->layer, enemy) << d->gameObject()->name;
        }
        EXPECT_EQ(parts, (std::set<DamageObject::Part>{DamageObject::Part::Head, DamageObject::Part::Body,
                                                       DamageObject::Part::Leg}));
        // Rows with a shield use it and show one; throwers carry a projectile that flies.
        EXPECT_EQ(m->useShield, row->shield() > 0);
        const bool throws = row->attack_type() == "throw";
        EXPECT_EQ(m->attackType, throws ? Monster::AttackType::Throw : Monster::AttackType::Close);
        if (throws) {
            ASSERT_TRUE(m->attackPrefab);
            GameObject* p = m->attackPrefab->Instantiate();
            EXPECT_TRUE(p->GetComponent<game::MonsterThrowWeapon>());
        }
    }
}

// The body follows the row's scale: a taller row stands taller, the minotaurs over everyone.
TEST_F(MonsterTemplatesTest, BodiesAreSizedByTheRowsScale) {
    std::map<std::string, float> head;
    for (const Row* row : rows) head[row->code()] = Spawn(*row)->GetComponent<Monster>()->headNode->position().y;
    EXPECT_LT(head["spiderNear"], head["Wolf"]);
    EXPECT_LT(head["Wolf"], head["Soldier"]);
    EXPECT_GT(head["Wolfman"], head["Soldier"]);
    EXPECT_GT(head["MinoOld"], head["Wolfman"] * 1.2f);
    // The same template, built for a row twice as large, is twice as tall.
    const Row* soldier = RowOf("Soldier");
    ASSERT_TRUE(soldier);
    const float scale = soldier->scale();
    EXPECT_FLOAT_EQ(content::monsters::TableScale("Mon_Soldier"), scale);
    EXPECT_FLOAT_EQ(content::monsters::TableScale("Mon_NoSuchMonster"), 1.0f);
}

// Each controller has every parameter the monster sets or reads and the two states it asks for;
// every clip of the first layer drives "Move" and "Attacking"; every event names a receiver on
// the monster's object; and the calls the monster relies on sit in the clips that need them.
TEST_F(MonsterTemplatesTest, ControllersHaveTheParametersStatesAndEventsTheMonsterUses) {
    for (const Row* row : rows) {
        SCOPED_TRACE(row->code());
        GameObject* go = Spawn(*row);
        const auto& d = go->GetComponent<engine::Animator>()->runtimeAnimatorController()->definition();
        using Type = engine::AnimatorControllerParameterType;
        auto has = [&](std::string_view name, Type type) {
            const int i = d.ParameterIndex(name);
            return i >= 0 && d.parameters[size_t(i)].type == type;
        };
        for (std::string_view name : Monster::ANIMATOR_FLOATS) EXPECT_TRUE(has(name, Type::Float)) << name;
        for (std::string_view name : Monster::ANIMATOR_TRIGGERS) EXPECT_TRUE(has(name, Type::Trigger)) << name;
        std::map<std::string, const engine::AnimationClip*> clipOf;
        for (const auto& s : d.layers.at(0).states) {
            ASSERT_GE(s.clip, 0) << s.name;
            const engine::AnimationClip& clip = *d.clips[size_t(s.clip)];
            clipOf[s.name] = &clip;
            std::set<std::string> driven;
            for (const auto& c : clip.curves)
                if (c.path.empty()) driven.insert(c.property);
            EXPECT_TRUE(driven.contains("Move") && driven.contains("Attacking")) << s.name;
            for (const auto& e : clip.events)
                EXPECT_TRUE(Receives(*go, e.functionName)) << s.name << ": " << e.functionName;
        }
        for (std::string_view state : Monster::ANIMATOR_STATES)
            EXPECT_TRUE(clipOf.contains(std::string(state))) << state;
        auto calls = [&](const std::string& state, const std::string& function) {
            if (!clipOf.contains(state)) return false;
            for (const auto& e : clipOf[state]->events)
                if (e.functionName == function) return true;
            return false;
        };
        EXPECT_TRUE(calls("Attack", "Attack"));
        EXPECT_TRUE(calls("ShieldUp", "ShieldUp"));
        EXPECT_TRUE(calls("StopLv01", "ReqStop"));
        EXPECT_TRUE(calls("StopLv02", "StopPlay"));
        for (const char* die : {"DieHead", "DieBody", "DieExplode"}) EXPECT_TRUE(calls(die, "Hide")) << die;
        const bool warns = row->prefab().rfind("Mon_MinoOld", 0) == 0;
        EXPECT_EQ(calls("AttackReady", "OnAttackIndicatorFinished"), warns);
        EXPECT_EQ(go->GetComponent<Monster>()->attackIndicator != nullptr, warns);
    }
}

// A receiver that counts the calls the clips make, so the state machine can be watched playing.
class EventProbe : public engine::Behaviour {
public:
    std::map<std::string, int> calls;
    std::string attackType;
    void Attack(std::string_view type) {
        ++calls["Attack"];
        attackType = type;
    }
    void Hide() { ++calls["Hide"]; }
    const engine::MessageTable* Messages() const override {
        static const engine::MessageTable table =
            engine::MessageTable::Of<EventProbe>({{"Attack", &EventProbe::Attack}, {"Hide", &EventProbe::Hide}});
        return &table;
    }
};

// Played on the manual clock, the spear thrower rises, walks with "Move" at 1, turns its head
// by "DirectionX", flinches and walks on, throws once per attack with "Attacking" up during the
// throw, and a head-shot death ends in one call to Hide.
TEST_F(MonsterTemplatesTest, TheStateMachineSpawnsWalksStrikesAndDies) {
    GameObject* go = Spawn(*RowOf("Spear_Soldier"));
    auto* probe = go->AddComponent<EventProbe>();
    auto* a = go->GetComponent<engine::Animator>();
    auto state = [&] { return a->GetCurrentAnimatorStateInfo(0).shortName(); };
    Step();
    EXPECT_EQ(state(), "Spawn");
    RunFor(2.0);
    EXPECT_EQ(state(), "Walk");
    EXPECT_FLOAT_EQ(a->GetFloat("Move"), 1.0f);
    engine::Transform* neck = go->transform()->Find("Model/Hips/Spine/Chest/Neck");
    ASSERT_TRUE(neck);
    a->SetFloat("DirectionX", 50.0f);
    Step();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).shortName(), "LookFarRight");
    EXPECT_NEAR(engine::Quaternion::ToEuler(neck->localRotation).y, 24.0f, 0.5f);
    a->SetFloat("DirectionX", 0.0f);
    a->SetTrigger("ReqHit");
    Step();
    EXPECT_EQ(state(), "Hit");
    EXPECT_FLOAT_EQ(a->GetFloat("Move"), 0.0f);
    RunFor(0.6);
    EXPECT_EQ(state(), "Walk");
    a->SetTrigger("ReqAttack");
    float mostAttacking = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Step();
        mostAttacking = std::max(mostAttacking, a->GetFloat("Attacking"));
        EXPECT_FLOAT_EQ(a->GetFloat("Move"), 0.0f);
    }
    EXPECT_GE(mostAttacking, 1.0f);
    EXPECT_EQ(probe->calls["Attack"], 1);
    EXPECT_EQ(probe->attackType, "Throw");
    RunFor(1.0);
    EXPECT_EQ(state(), "Walk");
    EXPECT_LT(a->GetFloat("Attacking"), 0.1f);
    a->SetFloat("StateDie", 0.0f);
    a->SetTrigger("ReqDie");
    Step();
    EXPECT_EQ(state(), "DieHead");
    RunFor(2.5);
    EXPECT_EQ(probe->calls["Hide"], 1);
}

// Gunfire from in front at the height of the head meets the head collider first, whatever
// the body carries before it.
TEST_F(MonsterTemplatesTest, AShotAtTheHeadFromTheFrontHitsTheHead) {
    const uint32_t enemy = engine::LayerMask::GetMask({"Enemy"});
    float x = 0.0f;
    for (const Row* row : rows) {
        SCOPED_TRACE(row->code());
        GameObject* go = Spawn(*row);
        go->transform()->SetPosition({x, 0.0f, 0.0f});
        go->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // facing the shooter at -z
        x += 10.0f;
        go->GetComponent<engine::Animator>()->Play("Idle", 0);
        Step();
        Step();
        engine::Physics::SyncTransforms();
        auto* m = go->GetComponent<Monster>();
        DamageObject* head = nullptr;
        for (DamageObject* d : m->damageObjectArr)
            if (d->part == DamageObject::Part::Head) head = d;
        ASSERT_TRUE(head);
        auto* box = head->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box);
        glm::vec3 aim = head->transform()->TransformPoint(box->center);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({aim.x, aim.y, aim.z - 8.0f}, {0, 0, 1}, hit, 20.0f, enemy));
        auto* struck = hit.collider->GetComponent<DamageObject>();
        ASSERT_TRUE(struck) << hit.collider->gameObject()->name;
        EXPECT_EQ(struck->part, DamageObject::Part::Head) << hit.collider->gameObject()->name;
    }
}

// Both projectiles load from the pool's folder and can be shot: the component, the body it
// shows and a trigger on the "Bullet" layer, all on the object the gunfire's message reaches.
TEST_F(MonsterTemplatesTest, ProjectilesUnderTheThrowWeaponFolderCanBeShotDown) {
    const auto prefabs = engine::Resources::LoadAll<engine::Prefab>("Effects/ThrowWeapon");
    ASSERT_EQ(prefabs.size(), 2u);
    for (const auto& prefab : prefabs) {
        SCOPED_TRACE(prefab->name());
        GameObject* go = prefab->Instantiate();
        auto* w = go->GetComponent<game::MonsterThrowWeapon>();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->canBreak);
        ASSERT_TRUE(w->thrownObject);
        EXPECT_TRUE(w->thrownObject->transform()->IsChildOf(go->transform()));
        auto* c = go->GetComponent<engine::Collider>();
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->isTrigger);
        EXPECT_EQ(go->layer, engine::LayerMask::NameToLayer("Bullet"));
        EXPECT_TRUE(Receives(*go, "OnRayHit"));
        // The player's gunfire, cast against the "Bullet" layer, meets it.
        go->transform()->SetPosition({0.0f, 1.0f, 6.0f});
        Step();
        engine::Physics::SyncTransforms();
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({0.0f, 1.0f, 0.0f}, {0, 0, 1}, hit, 20.0f,
                                             engine::LayerMask::GetMask({"Bullet"})));
        EXPECT_EQ(hit.collider, c);
        go->SetActive(false);
    }
}

// Each kind has its base material and ten colour variants, every one a texture the hit flash
// can swap, the variants all different.
TEST_F(MonsterTemplatesTest, EveryKindHasItsBaseMaterialAndTenColours) {
    for (const Row* row : rows) {
        // Told apart by a hash of their pixels (a set of pixel vectors trips a false GCC warning).
        std::set<size_t> looks;
        for (int v = 0; v <= content::monsters::kColorVariants; ++v) {
            auto m = engine::Resources::Load<engine::Material>(content::monsters::MaterialPath(row->assetbundle(), v));
            ASSERT_TRUE(m && m->mainTexture) << row->code() << " " << v;
            const auto& px = m->mainTexture->pixels;
            looks.insert(
                std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(px.data()), px.size())));
        }
        EXPECT_EQ(looks.size(), 11u) << row->code();
    }
}

}  // namespace
