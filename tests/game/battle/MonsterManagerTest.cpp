/*
 * Runs the monster spawner on a small field with its own monster and stage tables, and checks
 * pooling, spawn timing, colours, reset and item drops. SetUp serves the tables and templates
 * first, then creates the manager and steps frames until its pools are full; a test then picks a
 * stage with StartStage and lets game time pass. Monsters move from an idle queue to the field
 * list and return through a reset or a finished death. The expected counts follow from five
 * objects per template, the stage row's limits and the spawn interval.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/templates/RunTemplates.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/ItemBase.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/MonsterObjectPool.h"
#include "game/battle/SpawnPoint.h"
#include "game/data/DataTableMonster.h"
#include "game/data/DataTableStage.h"
#include "game/units/Monster.h"
#include "tests/game/battle/BattleFieldFixture.h"
#include "tests/game/data/DataTableTestSupport.h"

namespace battle_test {
namespace {

using game::Monster;
using game::MonsterManager;

std::string MonsterRow(const std::string& code, const std::string& bundle, const std::string& prefab, int hp,
                       float shield) {
    return "<record code=\"" + code + "\" name=\"" + code + "\" assetbundle=\"" + bundle + "\" prefab=\"" + prefab +
           "\" scale=\"1\" anispeed=\"1\" hp=\"" + std::to_string(hp) + "\" shield=\"" + std::to_string(shield) +
           "\" shield_charge_delay=\"0\" speed=\"0\" attack_type=\"near\" attack_distance=\"1.5\" cooldown=\"1\" "
           "cooldown_speed=\"1\" attack_damage=\"0\" stop_per=\"0\" runaway=\"0\" kill_score=\"1\" kill_effect=\"none\" "
           "exp=\"1\" gold=\"1\" />\n";
}

struct StageRow {
    int grade;
    const char* matType;
    int maxCount;
    // Kinds and their draw weights as "code:weight" pairs, such as "A:50,B:50".
    const char* monsters;
    // How many monsters one spawn cycle may add, against maxCount, which limits how many stand on
    // the field together.
    int spawnPoint;
    float spawnTime;
};

// Writes the fields the tests vary from the row and gives the rest fixed values, so stages differ
// only in what StageRow holds.
std::string StageText(std::initializer_list<StageRow> rows) {
    std::string text = "<data-set>\n";
    for (const StageRow& r : rows)
        text += "<record grade=\"" + std::to_string(r.grade) +
                "\" ground_material=\"Ground_Meadow\" StageObstacle=\"none\" StagedecoGround=\"none\" "
                "StageBarricade=\"none\" StagedecoOut=\"none\" renderset=\"RenderSet_Meadow\" mat_type=\"" +
                r.matType + "\" max_mon_count=\"" + std::to_string(r.maxCount) + "\" monsters=\"" + r.monsters +
                "\" spawn_point=\"" + std::to_string(r.spawnPoint) + "\" spawn_time=\"" + std::to_string(r.spawnTime) +
                "\" time=\"60\" />\n";
    return text + "</data-set>\n";
}

// Small stand-ins for the monster templates: a body, a skinned renderer for the stage colour
// and the monster itself. "Bare" has no shield.
void RegisterMonsterTemplate(const std::string& bundle, const std::string& prefab, bool useShield) {
    // The loader runs later, when the pool asks for the prefab, so prefab and useShield are
    // captured by value; references to the arguments would be dead by then.
    engine::Resources::Register<engine::Prefab>("Assetbundle/Monster/" + bundle + "/" + prefab, [prefab, useShield] {
        return std::make_shared<engine::Prefab>(prefab, [useShield](engine::GameObject& g) {
            g.layer = engine::LayerMask::NameToLayer("Enemy");
            auto* body = g.AddComponent<engine::CharacterController>();
            body->radius = 0.4f;
            body->height = 1.6f;
            // Half the height of 1.6, so the body reaches from 0 to 1.6 and the object's origin
            // lies at the feet.
            body->center = {0.0f, 0.8f, 0.0f};
            auto* look = engine::GameObject::Create("Mesh", g.transform())->AddComponent<engine::SkinnedMeshRenderer>();
            auto* m = g.AddComponent<Monster>();
            m->meshRenderer = look;
            m->useShield = useShield;
        });
    });
}

// The loader hands back the same object on every load, so a test can compare a renderer's material
// with the returned pointer.
std::shared_ptr<engine::Material> RegisterMaterial(const std::string& path) {
    auto m = std::make_shared<engine::Material>(path);
    engine::Resources::Register<engine::Material>(path, [m] { return m; });
    return m;
}

class MonsterManagerTest : public BattleFieldTest {
protected:
    void SetUp() override {
        BattleFieldTest::SetUp();
        // Tables and templates must be in place before the manager is created below, since its
        // pools are built from them.
        data_test::ServeTableText("monster",
                                  "<data-set>\n" + MonsterRow("A", "TA", "Mon_A", 100, 0.5f) +
                                      MonsterRow("B", "TB", "Mon_B", 80, 0.5f) +
                                      MonsterRow("C", "TC", "Mon_C", 60, 0.0f) +
                                      MonsterRow("Twin", "TA", "Mon_A", 10, 0.0f) +   // shares A's template
                                      MonsterRow("Ghost", "TG", "Mon_G", 10, 0.0f) +  // its template is missing
                                      "</data-set>\n");
        data_test::ServeTableText("stage", StageText({{1, "Color10", 8, "A:50,B:50", 3, 2.0f},
                                                      {2, "", 40, "A:30,B:30,C:40", 5, 1.0f},
                                                      {3, "Colour3", 8, "Ghost:50,Nobody:50", 3, 1.0f},
                                                      {4, "Color2", 8, "Ghost:40,Nobody:20,C:40", 3, 1.0f}}));
        RegisterMonsterTemplate("TA", "Mon_A", true);
        RegisterMonsterTemplate("TB", "Mon_B", false);
        RegisterMonsterTemplate("TC", "Mon_C", true);
        // The paths count colours from 1 while the array counts from 0: colour 10 sits at index 9.
        // Number 0 is the uncoloured base material and goes to index 10, the same layout the
        // manager's own sets use.
        for (int k = 1; k <= 10; ++k) colourA[k - 1] = RegisterMaterial(MonsterManager::MaterialPath("TA", k));
        colourA[10] = RegisterMaterial(MonsterManager::MaterialPath("TA", 0));
        baseB = RegisterMaterial(MonsterManager::MaterialPath("TB", 0));  // B has no colours

        // The floor the monsters stand on.
        engine::GameObject* ground = engine::GameObject::Create("ground");
        ground->layer = engine::LayerMask::NameToLayer("Level");
        // The box is one unit high and centred at -0.5, so the floor's top surface is at y = 0.
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {80.0f, 1.0f, 80.0f};

        content::RegisterRunTemplates();
        engine::GameObject* root =
            engine::Resources::Load<engine::Prefab>("Study_Prefabs/_MonsterManager")->Instantiate();
        manager = root->GetComponent<MonsterManager>();
        manager->StartRoutine(manager->CreateAllMonsterObjects());
        manager->StartRoutine(manager->InitItemPool(false));
        engine::GameObject* points =
            engine::Resources::Load<engine::Prefab>("Study_Prefabs/SpawnPoints_Normal")->Instantiate(root->transform());
        // The spawn points register themselves in a coroutine too, so they also need the frames
        // below before a stage can start.
        points->GetComponent<game::SpawnPoint>()->StartRoutine(points->GetComponent<game::SpawnPoint>()->Setup());
        // The longest job is the item pool with 1 + 3 * 10 = 31 objects, which fits in 40 frames
        // because the coroutines run side by side.
        Step(1.0 / 60.0, 40);  // the pools fill one object per frame
    }

    // The grade and its row are set before StartSpawn because the first spawn cycle runs inside
    // that call.
    void StartStage(int grade) {
        game::Stage::nowStageGrade = grade;
        game::Stage::nowStageRow = game::DataTable::GetTable<game::DataTableStage>()->GetRowByGrade(grade);
        manager->StartSpawn();
    }
    int OnField() const { return int(manager->monsterObjectListInStage.size()); }
    // Looked up by prefab name, not by monster code. at() throws for a prefab without a pool;
    // Mon_G does have one, which is empty.
    size_t Idle(const char* prefab) const { return manager->monsterPool.at(prefab)->GetObject().Count(); }
    // What a monster does once its death is over: it tells the spawner and goes dark.
    static void FinishDeath(Monster* m) {
        m->onDeadFinished(m);
        // Cleared after the call so that the spawner cannot be told twice about the same death,
        // which would count the monster out twice.
        m->onDeadFinished.Clear();
        m->gameObject()->SetActive(false);
    }

    MonsterManager* manager = nullptr;
    // Colours 1 to 10 at indices 0 to 9, the base material at index 10.
    std::shared_ptr<engine::Material> colourA[11];
    std::shared_ptr<engine::Material> baseB;
};

TEST_F(MonsterManagerTest, PoolsHoldFiveIdleObjectsPerTemplateAndTheColourSets) {
    ASSERT_EQ(manager->monsterPool.size(), 4u);  // A (shared by Twin), B, C and the empty one of Ghost
    for (const char* prefab : {"Mon_A", "Mon_B", "Mon_C"}) {
        game::MonsterObjectPool::Queue& idle = manager->monsterPool.at(prefab)->GetObject();
        ASSERT_EQ(idle.Count(), 5u) << prefab;
        for (size_t i = 0; i < idle.Count(); ++i) {
            EXPECT_FALSE(idle.At(i)->activeSelf());
            EXPECT_EQ(idle.At(i)->transform()->parent(), manager->poolTrans);
        }
    }
    EXPECT_EQ(Idle("Mon_G"), 0u);
    EXPECT_EQ(manager->monsterMatDic.count("Twin"), 0u);  // its template was pooled for A
    const auto& a = manager->monsterMatDic.at("A");
    for (int i = 0; i < 11; ++i) EXPECT_EQ(a[i], colourA[i]) << i;
    const auto& b = manager->monsterMatDic.at("B");
    // A missing colour is kept as an empty slot instead of being filled with the base material.
    EXPECT_EQ(b[0], nullptr);
    EXPECT_EQ(b[10], baseB);
    ASSERT_EQ(manager->ItemPoolList.size(), 4u);
    // The four item queues are not equal: the first kind has a single object, the other three have
    // ten each.
    EXPECT_EQ(manager->ItemPoolList[0]->Count(), 1u);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(manager->ItemPoolList[i]->Count(), 10u);
    EXPECT_EQ(game::SpawnPoint::SPAWN_MAX, 7);
}

// Stage 1 allows 8 monsters, adds up to 3 per cycle and has a cycle every 2 seconds, so the field
// goes 3, 6, 8 at 0, 2 and 4 seconds.
TEST_F(MonsterManagerTest, EveryTwoSecondsUpToThreeMoreUntilEightThenOnlyRefills) {
    StartStage(1);
    EXPECT_EQ(OnField(), 3);  // the first cycle runs at once
    // At three different spawn points, standing on the ground.
    std::set<std::pair<float, float>> places;
    for (Monster* m : manager->monsterObjectListInStage) {
        const glm::vec3 p = m->transform()->position();
        const bool atAPoint = std::any_of(game::SpawnPoint::spawnPoints.begin(), game::SpawnPoint::spawnPoints.end(),
                                          [&](engine::Transform* t) {
                                              const glm::vec3 q = t->position();
                                              return std::abs(q.x - p.x) < 1e-4f && std::abs(q.z - p.z) < 1e-4f;
                                          });
        EXPECT_TRUE(atAPoint) << p.x << ", " << p.z;
        // The floor's top is at y = 0, so a spawned monster's origin is expected half a unit above
        // it.
        EXPECT_NEAR(p.y, 0.5f, 1e-3f);
        places.insert({p.x, p.z});
    }
    EXPECT_EQ(places.size(), 3u);
    // Stops just short of the 2-second cycle; the 0.2 seconds after it carry the clock to 2.1 and
    // past that cycle. Later waits keep the same 0.1 margin.
    RunFor(1.9);
    EXPECT_EQ(OnField(), 3);
    RunFor(0.2);
    EXPECT_EQ(OnField(), 6);
    RunFor(2.0);
    EXPECT_EQ(OnField(), 8);  // only two fit
    RunFor(4.0);
    EXPECT_EQ(OnField(), 8);
    EXPECT_EQ(manager->nowSpawnMonCount, 8);
    // Counts what the pools can still supply: two kinds of five make ten objects, and eight are
    // out.
    EXPECT_EQ(manager->monMaxCountInStage, 2);
    EXPECT_EQ(Idle("Mon_A") + Idle("Mon_B"), 2u);

    // Three die: the next cycle refills all three, no more.
    for (int i = 0; i < 3; ++i) FinishDeath(manager->monsterObjectListInStage.front());
    EXPECT_EQ(OnField(), 5);
    EXPECT_EQ(manager->nowSpawnMonCount, 5);
    RunFor(2.0);
    EXPECT_EQ(OnField(), 8);
    // A running total that deaths do not lower: 8 at first plus 3 refills.
    EXPECT_EQ(manager->spawnedCount, 11);

    // Unit ids are handed out once each; every monster is armed from its row.
    std::set<int> ids;
    for (Monster* m : manager->monsterObjectListInStage) {
        ids.insert(m->unitId);
        EXPECT_TRUE(m->gameObject()->activeSelf());
        EXPECT_EQ(m->transform()->parent(), manager->transform());
        EXPECT_EQ(m->nickName(), m->code);
        EXPECT_EQ(manager->GetMonster(m->unitId), m);
        if (m->code == "A") {
            EXPECT_EQ(m->maxHealth(), 100);
            EXPECT_EQ(m->shieldHealth(), 50);
        } else {
            ASSERT_EQ(m->code, "B");
            EXPECT_EQ(m->maxHealth(), 80);
            EXPECT_EQ(m->shieldHealth(), 0);  // B's template does not use its row's shield
        }
        EXPECT_FLOAT_EQ(m->attackDistance, 1.5f);
    }
    EXPECT_EQ(ids.size(), 8u);
    // Ids start at 0 and are not reused, so after 11 spawns the highest is 10 although only 8
    // monsters are on the field.
    EXPECT_EQ(*ids.rbegin(), 10);
    EXPECT_EQ(manager->GetMonster(99), nullptr);
}

// The row allows 40, but three kinds of five objects give only 15, so the pools set the limit. At
// five per cycle and one cycle a second, the field is full after the cycles at 0, 1 and 2 seconds.
TEST_F(MonsterManagerTest, ThreeKindsNeverPutMoreThanFifteenOnTheField) {
    StartStage(2);  // max_mon_count 40
    RunFor(10.0);
    EXPECT_EQ(OnField(), 15);
    EXPECT_EQ(manager->monMaxCountInStage, 0);
    // All three pools run dry, so a draw that hits an exhausted kind must not waste the spawn
    // while another kind still has objects.
    for (const char* prefab : {"Mon_A", "Mon_B", "Mon_C"}) EXPECT_EQ(Idle(prefab), 0u) << prefab;
    FinishDeath(manager->monsterObjectListInStage[4]);
    RunFor(1.0);
    EXPECT_EQ(OnField(), 15);
    // The one that died went back to its pool and came out again as the sixteenth spawn.
    EXPECT_EQ(manager->spawnedCount, 16);
}

// ColorIndex accepts exactly "Color" followed by 1 to 10 and gives the number less one. Anything
// else, such as another case, a number out of range or trailing characters, gives 10, the base
// material.
TEST_F(MonsterManagerTest, StageColourPicksTheMaterialOfEveryMonster) {
    struct Case {
        const char* matType;
        int index;
    } cases[] = {{"Color1", 0},  {"Color3", 2},  {"Color10", 9},  {"", 10},      {"Color11", 10},
                 {"Color0", 10}, {"color3", 10}, {"Colour3", 10}, {"Color", 10}, {"Color3x", 10}};
    for (const Case& c : cases) EXPECT_EQ(MonsterManager::ColorIndex(c.matType), c.index) << c.matType;

    StartStage(1);  // "Color10"
    RunFor(6.0);
    for (Monster* m : manager->monsterObjectListInStage) {
        const auto& shown = m->meshRenderer->sharedMaterial();
        // B has no tenth colour: it keeps its own look.
        if (m->code == "A") {
            EXPECT_EQ(shown, colourA[9]);
        } else {
            // The missing colour must not fall back to the base material either: the renderer is
            // left as the template made it.
            EXPECT_NE(shown, baseB);
        }
    }
    manager->ResetAllMonster();
    // The pooled objects that wore colour 10 are used again here, so this also shows that an old
    // colour is replaced on the next spawn.
    StartStage(2);  // no colour: the base material
    RunFor(5.0);
    int seen = 0;
    for (Monster* m : manager->monsterObjectListInStage) {
        // No material was registered for C, so there is nothing to compare it with.
        if (m->code != "C") {
            EXPECT_EQ(m->meshRenderer->sharedMaterial(), m->code == "A" ? colourA[10] : baseB);
        }
        ++seen;
    }
    EXPECT_EQ(seen, 15);
}

TEST_F(MonsterManagerTest, ResetTakesEveryMonsterBackToItsPool) {
    StartStage(2);
    RunFor(3.0);
    ASSERT_EQ(OnField(), 15);
    // A copy, because the reset empties the manager's own list and the monsters still have to be
    // looked at afterwards.
    std::vector<Monster*> out = manager->monsterObjectListInStage;
    manager->ResetAllMonster();
    EXPECT_EQ(OnField(), 0);
    EXPECT_EQ(manager->nowSpawnMonCount, 0);
    // Back to the full supply of three kinds times five.
    EXPECT_EQ(manager->monMaxCountInStage, 15);
    for (const char* prefab : {"Mon_A", "Mon_B", "Mon_C"}) EXPECT_EQ(Idle(prefab), 5u) << prefab;
    for (Monster* m : out) {
        EXPECT_FALSE(m->gameObject()->activeSelf());
        EXPECT_EQ(m->transform()->parent(), manager->poolTrans);
        // Idle monsters are parked 100 units up under the pool's transform, away from the field.
        EXPECT_EQ(m->transform()->localPosition, glm::vec3(0.0f, 100.0f, 0.0f));
        // Handlers left on a pooled monster would fire along with the new ones after its next
        // spawn.
        EXPECT_TRUE(m->onDead.Empty());
        EXPECT_EQ(manager->GetMonster(m->unitId), nullptr);
    }
    // Putting the same monsters back twice would leave duplicates in the queues, and one object
    // could then be spawned as two.
    manager->ResetAllMonster();  // nothing left: nothing changes
    EXPECT_EQ(Idle("Mon_A"), 5u);
    EXPECT_EQ(manager->nowSpawnMonCount, 0);

    // The same objects come out again; ids go on from where they were.
    const size_t parked = manager->poolTrans->childCount();
    StartStage(1);
    EXPECT_EQ(OnField(), 3);
    // Three children have left the pool's transform, so the spawned monsters are existing objects
    // and no new ones were made.
    EXPECT_EQ(manager->poolTrans->childCount() + 3, parked);
    // Stage 2 used ids 0 to 14, and the reset did not start the numbering again.
    EXPECT_EQ(manager->monsterObjectListInStage.front()->unitId, 15);
}

TEST_F(MonsterManagerTest, KindsWithoutRowOrTemplateAreSkippedNotDrawnForEver) {
    // Ghost has a table row but no template, and Nobody has no row at all. With no kind left to
    // draw, the spawner must give up instead of drawing again without end.
    StartStage(3);  // neither kind can be spawned
    RunFor(3.0);
    EXPECT_EQ(OnField(), 0);
    manager->ResetAllMonster();
    StartStage(4);  // only C can, and always is, until its five are out
    RunFor(4.0);
    // The weights of the two unusable kinds do not cost spawns: C comes out three and then two at
    // a time. The stop at five is its pool running dry, below the stage's limit of 8.
    EXPECT_EQ(OnField(), 5);
    EXPECT_EQ(Idle("Mon_C"), 0u);
    for (Monster* m : manager->monsterObjectListInStage) EXPECT_EQ(m->code, "C");
}

TEST_F(MonsterManagerTest, SpawningEndsWhenTheBattleStopsPlaying) {
    StartStage(1);
    ASSERT_EQ(OnField(), 3);
    bm->onPlaying = false;
    // Covers the cycle due at 2 seconds. The spawn routine meets onPlaying false there and ends,
    // so setting the flag back does not revive it.
    RunFor(2.1);
    bm->onPlaying = true;
    RunFor(4.0);
    EXPECT_EQ(OnField(), 3);
    manager->ResetAllMonster();
    StartStage(1);  // the next battle start spawns again
    EXPECT_EQ(OnField(), 3);
}

// The angle of `d` about the vertical axis, from `from`, in degrees (positive turns +Z to +X).
float Yaw(glm::vec3 from, glm::vec3 d) { return glm::degrees(std::atan2(d.x, d.z) - std::atan2(from.x, from.z)); }

std::vector<game::ItemBase*> Flying(MonsterManager* manager) {
    std::vector<game::ItemBase*> items;
    manager->GetComponentsInChildren(items);
    // Keeps items that are still being thrown; those in another state, such as from an earlier
    // drop, must not be counted.
    std::erase_if(items, [](game::ItemBase* i) { return i->nowState != game::ItemBase::eState::Drop; });
    return items;
}

// A kick gives three items and this monster multiplies them by three. The nine are thrown level,
// spread around the direction that leads from the player to the body.
TEST_F(MonsterManagerTest, KickKillOfAMinotaurScattersNineItemsOverEveryAngle) {
    game::UserInfo::instance().upgradeMagnetItem = 2.0f;
    // The body lies along +Z from the player, so the middle item should fly at an angle of 0.
    const glm::vec3 body{0.0f, 0.5f, 10.0f};  // straight ahead of the player at the origin
    playerObject->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    manager->MakeItem(MonsterManager::eItemGetType::Kick, "MinoOld", body, player);
    std::vector<game::ItemBase*> items = Flying(manager);
    ASSERT_EQ(items.size(), 9u);
    std::vector<float> angles;
    for (game::ItemBase* item : items) {
        EXPECT_EQ(item->transform()->position(), body);
        EXPECT_FLOAT_EQ(item->magnetDistance, 2.6f);
        EXPECT_NEAR(glm::length(item->dropDirection), 1.0f, 1e-5f);
        EXPECT_NEAR(item->dropDirection.y, 0.0f, 1e-6f);
        angles.push_back(Yaw({0, 0, 1}, item->dropDirection));
    }
    // The items are found in no promised order of angle, so they are sorted before being matched
    // with the slots.
    std::sort(angles.begin(), angles.end());
    const float expected[] = {-60, -45, -30, -15, 0, 15, 30, 45, 60};
    // Each slot is 15 degrees from the next and may be off by up to 5. That is less than half the
    // gap, so sorted angles cannot change places and each one is matched with its own slot.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(angles[i], expected[i], 5.001f) << i;
    int fromQueues = 0;
    for (auto& q : manager->ItemPoolList) fromQueues += int(q->Count());
    // Dropped items are taken from the queues, not created: 31 were pooled and nine are out.
    EXPECT_EQ(fromQueues, 31 - 9);

    // A head shot of a monster outside the multiplier list: one item, straight away from the player.
    RunFor(12.0);
    manager->MakeItem(MonsterManager::eItemGetType::HeadShot, "spiderNear", {10.0f, 0.5f, 0.0f}, player);
    items = Flying(manager);
    ASSERT_EQ(items.size(), 1u);
    // The body is now on the +X side, so the angle is measured from +X; a single item goes to the
    // middle, with the same 5 degree scatter.
    EXPECT_NEAR(Yaw({1, 0, 0}, items[0]->dropDirection), 0.0f, 5.001f);
}

TEST_F(MonsterManagerTest, ItemCountsAndTheEndlessOdds) {
    using T = MonsterManager::eItemGetType;
    struct Case {
        T type;
        const char* name;
        int count;
    } cases[] = {{T::HeadShot, "Wolf", 1},      {T::Kick, "Wolf", 3},    {T::HeadShot, "Soldier", 2},
                 {T::Kick, "Spear_Soldier", 6}, {T::Kick, "Wolfman", 6}, {T::HeadShot, "MinoOldFar", 3},
                 {T::Kick, "MinoOld", 9}};
    // A head shot counts 1 and a kick 3, multiplied by the monster: 1 for Wolf, 2 for the soldiers
    // and Wolfman, 3 for the MinoOld kinds. Spear_Soldier by a kick gives 3 * 2 = 6.
    for (const Case& c : cases) EXPECT_EQ(MonsterManager::ItemCount(c.type, c.name), c.count) << c.name;

    game::Stage::nowStageGrade = 5;
    manager->MakeItem(T::HeadShot, "Wolf", {5, 0.5f, 5}, player);
    EXPECT_EQ(manager->itemChance, (std::array<int, 4>{7, 45, 24, 24}));  // stages keep the table's odds
    game::Stage::nowStageGrade = 101;
    struct Odds {
        // The cases sit on both sides of the limits: 0 to 59, 60 to 179, and from 180 on. Each set
        // of odds adds up to 100, for example 25 + 73 + 1 + 1.
        int playTime;
        std::array<int, 4> chance;
    } odds[] = {{0, {11, 75, 7, 7}},
                {59, {11, 75, 7, 7}},
                {60, {15, 75, 7, 3}},
                {179, {15, 75, 7, 3}},
                {180, {25, 73, 1, 1}}};
    for (const Odds& o : odds) {
        // Set before MakeItem, which picks the odds from the play time at the moment of the drop.
        // The odds are replaced, not added to: the drop at 59 leaves the same values as the one at
        // 0.
        game::BattleManager::totalPlayTime = o.playTime;
        manager->MakeItem(T::HeadShot, "Wolf", {5, 0.5f, 5}, player);
        EXPECT_EQ(manager->itemChance, o.chance) << o.playTime;
    }
}

}  // namespace
}  // namespace battle_test
